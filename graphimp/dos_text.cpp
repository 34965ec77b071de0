// Reading graphimp's text through DOS.
#include "graphimp/dos_text.h"

#include <span>

#include "platform/machine.h"

namespace vrx::graphimp {

namespace {
constexpr size_t chunk_bytes = 0x8000;
}  // namespace

// Reads a chunk at a time until DOS gives zero bytes. The limit is tested after the append, so a
// file of exactly limit bytes is read, and a larger one stops within one chunk of the limit. On
// failed or too_large, bytes keeps what came so far. The handle stays open for the caller to
// close.
WholeRead read_whole_file(machine::Machine& m, uint16_t handle, size_t limit, std::string& bytes) {
    bytes.clear();
    uint8_t chunk[chunk_bytes];
    for (;;) {
        auto r = m.dos.read(handle, std::span(chunk, sizeof chunk));
        if (!r.ok()) return WholeRead::failed;
        if (r.value == 0) return WholeRead::read;
        bytes.append(reinterpret_cast<const char*>(chunk), r.value);
        if (bytes.size() > limit) return WholeRead::too_large;
    }
}

std::optional<std::string> AnswerReader::read_line() {
    left_open_ = false;
    for (;;) {
        // Lines already in the buffer are given out before the handle is read again, since one
        // read can bring the answers to several questions.
        if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (ended_) {
            if (buffer_.empty()) return std::nullopt;
            std::string line = std::move(buffer_);
            buffer_.clear();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            left_open_ = true;
            return line;
        }
        uint8_t chunk[512];
        auto r = m_.dos.read(handle_, std::span(chunk, sizeof chunk));
        // A failed read counts as the end of input; ended_ then stays set, so the handle is not
        // read again.
        if (!r.ok() || r.value == 0) ended_ = true;
        else buffer_.append(reinterpret_cast<const char*>(chunk), r.value);
    }
}

std::vector<std::string> text_lines(std::string_view text) {
    if (const size_t end = text.find('\x1A'); end != std::string_view::npos) text = text.substr(0, end);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF is one line end, so "a\r\n\r\nb" gives "a", "" and "b". A line end that closes the
        // text adds no empty line after it.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace vrx::graphimp
