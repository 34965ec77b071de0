// Text-mode reading and writing over DOS handles, as the import programs'
// run-time does it: CR LF reads as a newline and Ctrl-Z ends the text; a
// newline is written as CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrx::machine {
class Machine;
}

namespace vrx::wordimp {

// Reads whole runs of text: the handle's bytes come in large DOS reads and
// are translated once, as they arrive, into the text the program sees
// (CR LF to LF, nothing after Ctrl-Z); lines are then found with memchr.
class TextReader {
public:
    // Text lines and template lines hold at most this many characters; a
    // longer line is read as pieces of this length, then its rest.
    static constexpr size_t piece_chars = 131;

    TextReader(machine::Machine& machine, uint16_t handle) : machine_(machine), handle_(handle) {}

    // The next piece, its newline included when it has one; nothing at the
    // end of the text (or after a failed read, see failed()). The view
    // stays valid until the next call.
    std::optional<std::string_view> read_piece();
    // A whole line without its newline, however long; nothing at the end.
    std::optional<std::string> read_line();
    // Whether the last line read_line gave was ended by the end of the
    // text, not by a newline (Ctrl-D twice after typing at a terminal).
    bool line_left_open() const { return line_left_open_; }
    bool failed() const { return failed_; }

private:
    // Makes at least `wanted` characters of text available after the read
    // position unless the text ends first; false when none are left.
    bool fill(size_t wanted);
    // Appends the handle's next bytes to the text; sets ended_ at the end.
    void read_more();
    size_t available() const { return text_.size() - position_; }

    machine::Machine& machine_;
    uint16_t handle_;
    std::string text_;           // translated text not yet taken, from position_
    size_t position_ = 0;
    bool held_cr_ = false;       // the last byte read was a CR: it may start a CR LF
    bool ended_ = false;         // end of file, Ctrl-Z or a failed read
    bool failed_ = false;
    bool line_left_open_ = false;
};

// Appends the text to out with every "\n" as CR LF.
void append_text_mode(std::string& out, std::string_view text);

}  // namespace vrx::wordimp
