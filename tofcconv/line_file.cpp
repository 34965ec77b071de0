// Reading and writing the converter's text files as whole lines.
#include "tofcconv/line_file.h"

#include <algorithm>
#include <span>

#include "platform/machine.h"

namespace vrx::tofcconv {

std::vector<std::string> split_lines(std::string_view bytes) {
    size_t end = bytes.find('\x1A');
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

LinesRead read_lines(machine::Machine& m, const std::string& path) {
    LinesRead result;
    auto opened = m.dos.open(path, 0);
    if (!opened.ok()) return result;
    result.opened = true;
    std::string bytes;
    std::vector<uint8_t> chunk(4096);
    for (;;) {
        auto r = m.dos.read(opened.value, std::span<uint8_t>(chunk));
        if (!r.ok()) {
            result.read_ok = false;
            break;
        }
        if (r.value == 0) break;
        bytes.append(reinterpret_cast<const char*>(chunk.data()), r.value);
    }
    m.dos.close(opened.value);
    result.lines = split_lines(bytes);
    return result;
}

bool write_lines(machine::Machine& m, uint16_t handle, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    constexpr size_t chunk_bytes = 0x8000;
    for (size_t done = 0; done < bytes.size();) {
        size_t count = std::min(chunk_bytes, bytes.size() - done);
        auto data = reinterpret_cast<const uint8_t*>(bytes.data() + done);
        auto r = m.dos.write(handle, std::span<const uint8_t>(data, count));
        if (!r.ok() || r.value != count) return false;
        done += count;
    }
    return true;
}

}  // namespace vrx::tofcconv
