// Text-mode reading and writing over DOS handles, as the import programs'
// run-time does it: CR LF reads as a newline and Ctrl-Z ends the text; a
// newline is written as CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::machine {
class Machine;
}

namespace vrx::wordimp {

class TextReader {
public:
    // Text lines and template lines hold at most this many characters; a
    // longer line is read as pieces of this length, then its rest.
    static constexpr size_t piece_chars = 131;

    TextReader(machine::Machine& machine, uint16_t handle) : machine_(machine), handle_(handle) {}

    // The next piece, its newline included when it has one; nothing at the
    // end of the text (or after a failed read, see failed()).
    std::optional<std::string> read_piece();
    // A whole line without its newline, however long; nothing at the end.
    std::optional<std::string> read_line();
    bool failed() const { return failed_; }

private:
    int get();   // next character after the CR LF translation; -1 at the end
    int peek();
    int raw();   // next byte of the handle; -1 at the end, at Ctrl-Z or on failure
    int raw_peek();

    machine::Machine& machine_;
    uint16_t handle_;
    std::vector<uint8_t> buffer_;
    size_t position_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    std::optional<int> pushed_;
};

// Writes the text with every "\n" as CR LF; false unless every byte was
// written (a full disk writes short without an error code).
bool write_text(machine::Machine& machine, uint16_t handle, std::string_view text);

// Appends the text to out with every "\n" as CR LF.
void append_text_mode(std::string& out, std::string_view text);

}  // namespace vrx::wordimp
