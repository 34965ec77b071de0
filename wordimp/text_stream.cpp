// Text-mode line reading and writing through the machine's DOS handles.
#include "wordimp/text_stream.h"

#include <algorithm>
#include <span>

#include "platform/machine.h"

namespace vrx::wordimp {

namespace {
constexpr int ctrl_z = 0x1A;
constexpr size_t read_chunk_bytes = 4096;  // one DOS read per 4 KiB of text
constexpr size_t write_chunk_bytes = 0x8000;
}  // namespace

int TextReader::raw_peek() {
    if (ended_) return -1;
    if (position_ == buffer_.size()) {
        buffer_.assign(read_chunk_bytes, 0);
        auto r = machine_.dos.read(handle_, std::span<uint8_t>(buffer_));
        if (!r.ok()) failed_ = true;
        buffer_.resize(r.ok() ? r.value : 0);
        position_ = 0;
        if (buffer_.empty()) {
            ended_ = true;
            return -1;
        }
    }
    if (buffer_[position_] == ctrl_z) {
        ended_ = true;
        return -1;
    }
    return buffer_[position_];
}

int TextReader::raw() {
    int c = raw_peek();
    if (c >= 0) ++position_;
    return c;
}

int TextReader::get() {
    if (pushed_) {
        int c = *pushed_;
        pushed_.reset();
        return c;
    }
    int c = raw();
    if (c == '\r' && raw_peek() == '\n') c = raw();
    return c;
}

int TextReader::peek() {
    if (!pushed_) pushed_ = get();
    return *pushed_;
}

std::optional<std::string> TextReader::read_piece() {
    std::string piece;
    int c;
    while (piece.size() < piece_chars && (c = get()) >= 0) {
        piece += char(c);
        if (c == '\n') return piece;
    }
    if (piece.empty()) return std::nullopt;
    // A line of exactly the piece length keeps its own newline.
    if (peek() == '\n') piece += char(get());
    return piece;
}

std::optional<std::string> TextReader::read_line() {
    std::string line;
    int c = get();
    if (c < 0) return std::nullopt;
    while (c >= 0 && c != '\n') {
        line += char(c);
        c = get();
    }
    return line;
}

void append_text_mode(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

bool write_text(machine::Machine& machine, uint16_t handle, std::string_view text) {
    std::string bytes;
    append_text_mode(bytes, text);
    for (size_t done = 0; done < bytes.size();) {
        size_t count = std::min(write_chunk_bytes, bytes.size() - done);
        auto data = reinterpret_cast<const uint8_t*>(bytes.data() + done);
        auto r = machine.dos.write(handle, std::span<const uint8_t>(data, count));
        if (!r.ok() || r.value != count) return false;
        done += count;
    }
    return true;
}

}  // namespace vrx::wordimp
