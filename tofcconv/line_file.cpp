// Reading and writing the converter's text files as whole lines.
#include "tofcconv/line_file.h"

#include <span>

#include "platform/machine.h"

namespace vrx::tofcconv {

// Moves text files between DOS and the converter as lists of lines without their endings.
// read_bytes fetches the raw contents, read_lines passes them through split_lines, and join_lines
// builds the bytes to be written.
std::vector<std::string> split_lines(std::string_view bytes) {
    // The byte 1A hex is the DOS end-of-text mark; it and everything after it are dropped.
    size_t end = bytes.find('\x1A');
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            // CR LF counts as one ending, so an empty line between two others stays a single empty
            // line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line without an ending, while a final CR LF adds no empty line.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

BytesRead read_bytes(machine::Machine& m, const std::string& path) {
    BytesRead result;
    auto opened = m.dos.open(path, 0);
    if (!opened.ok()) return result;
    result.opened = true;
    std::vector<uint8_t> chunk(4096);
    for (;;) {
        auto r = m.dos.read(opened.value, std::span<uint8_t>(chunk));
        if (!r.ok()) {
            result.read_ok = false;
            // Leaves the loop rather than the function, so the file is still closed.
            break;
        }
        if (r.value == 0) break;
        result.bytes.append(reinterpret_cast<const char*>(chunk.data()), r.value);
    }
    m.dos.close(opened.value);
    return result;
}

LinesRead read_lines(machine::Machine& m, const std::string& path) {
    BytesRead file = read_bytes(m, path);
    return {file.opened, file.read_ok, split_lines(file.bytes)};
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace vrx::tofcconv
