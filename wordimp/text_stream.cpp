// Text-mode line reading and writing through the machine's DOS handles.
#include "wordimp/text_stream.h"

#include <cstring>
#include <span>

#include "platform/machine.h"

namespace vrx::wordimp {

namespace {
constexpr char ctrl_z = 0x1A;
constexpr size_t read_chunk_bytes = 0x8000;  // one DOS read per 32 KiB of text
}  // namespace

void TextReader::read_more() {
    char chunk[read_chunk_bytes];
    auto r = machine_.dos.read(handle_, std::span(reinterpret_cast<uint8_t*>(chunk), sizeof chunk));
    if (!r.ok()) failed_ = true;
    size_t count = r.ok() ? r.value : 0;
    std::string_view bytes(chunk, count);
    if (size_t end = bytes.find(ctrl_z); end != std::string_view::npos) {
        bytes = bytes.substr(0, end);
        ended_ = true;
    }
    if (count == 0) ended_ = true;
    // A CR is held back until the byte after it shows whether it ends a line.
    if (held_cr_ && (bytes.empty() || bytes.front() != '\n')) text_ += '\r';
    held_cr_ = false;
    while (!bytes.empty()) {
        const void* found = std::memchr(bytes.data(), '\r', bytes.size());
        size_t run = found ? size_t(static_cast<const char*>(found) - bytes.data()) : bytes.size();
        text_.append(bytes.data(), run);
        if (!found) break;
        if (run + 1 == bytes.size()) {
            held_cr_ = !ended_;
            if (ended_) text_ += '\r';
            break;
        }
        if (bytes[run + 1] != '\n') text_ += '\r';
        bytes.remove_prefix(run + 1);  // the LF after a CR stays as the newline
    }
}

bool TextReader::fill(size_t wanted) {
    if (available() >= wanted) return true;
    text_.erase(0, position_);  // the text already taken goes before more comes
    position_ = 0;
    while (text_.size() < wanted && !ended_) read_more();
    return available() > 0;
}

std::optional<std::string_view> TextReader::read_piece() {
    // One character beyond the piece: a line of exactly the piece length
    // keeps its own newline.
    if (!fill(piece_chars + 1)) return std::nullopt;
    std::string_view rest(text_.data() + position_, available());
    size_t span = std::min(rest.size(), piece_chars);
    const void* newline = std::memchr(rest.data(), '\n', span);
    size_t length = newline ? size_t(static_cast<const char*>(newline) - rest.data()) + 1 : span;
    if (!newline && length == piece_chars && rest.size() > length && rest[length] == '\n') ++length;
    position_ += length;
    return rest.substr(0, length);
}

std::optional<std::string> TextReader::read_line() {
    line_left_open_ = false;
    if (!fill(1)) return std::nullopt;
    std::string line;
    for (;;) {
        std::string_view rest(text_.data() + position_, available());
        const void* newline = std::memchr(rest.data(), '\n', rest.size());
        if (newline) {
            size_t length = size_t(static_cast<const char*>(newline) - rest.data());
            line.append(rest.data(), length);
            position_ += length + 1;
            return line;
        }
        line.append(rest);
        position_ += rest.size();
        if (!fill(1)) {
            line_left_open_ = true;
            return line;
        }
    }
}

void append_text_mode(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const void* found = std::memchr(text.data(), '\n', text.size());
        size_t run = found ? size_t(static_cast<const char*>(found) - text.data()) : text.size();
        out.append(text.data(), run);
        if (!found) break;
        out += "\r\n";
        text.remove_prefix(run + 1);
    }
}

}  // namespace vrx::wordimp
