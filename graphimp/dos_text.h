// Text through DOS handles as graphimp reads it: a file read whole (up to a
// limit), answers read a line at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::machine {
class Machine;
}

namespace vrx::graphimp {

enum class WholeRead { read, failed, too_large };

// The file's bytes, at most limit of them; too_large when there are more.
WholeRead read_whole_file(machine::Machine& m, uint16_t handle, size_t limit, std::string& bytes);

// Answers from a handle, a line at a time without its line end.
class AnswerReader {
public:
    AnswerReader(machine::Machine& m, uint16_t handle) : m_(m), handle_(handle) {}
    // The next line; nothing at the end of input. A last line without its
    // newline still counts.
    std::optional<std::string> read_line();
    bool line_left_open() const { return left_open_; }

private:
    machine::Machine& m_;
    uint16_t handle_;
    std::string buffer_;
    bool ended_ = false;
    bool left_open_ = false;
};

// The lines of a text as the system's line reader takes them: ended by
// CR LF, LF or CR, the text ended by a Ctrl-Z.
std::vector<std::string> text_lines(std::string_view text);

}  // namespace vrx::graphimp
