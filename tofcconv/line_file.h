// Whole text lines of a file through DOS: CR LF, a lone LF or a lone CR end
// a line, Ctrl-Z ends the text. Commas and quotes are kept as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::machine {
class Machine;
}

namespace vrx::tofcconv {

struct LinesRead {
    bool opened = false;  // false: the file could not be opened
    bool read_ok = true;  // false: a read failed part way
    std::vector<std::string> lines;
};

struct BytesRead {
    bool opened = false;
    bool read_ok = true;
    std::string bytes;
};

// The file's bytes as they stand, for copying it unchanged.
BytesRead read_bytes(machine::Machine& m, const std::string& path);
LinesRead read_lines(machine::Machine& m, const std::string& path);

// Splits file bytes into lines, for example "A\r\nB\nC\rD" gives A, B, C, D
// and "A\r\n\x1A..." gives A alone; a last line without its end counts.
std::vector<std::string> split_lines(std::string_view bytes);

// The file's bytes: every line followed by CR LF.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace vrx::tofcconv
