// The key decoder's stream: bytes gathered until a sequence is whole, UTF-8
// characters, the Ctrl-] fall-back keys, and the lone ESC at expiry.
#include "platform/terminal/key_decoder.h"

#include "platform/terminal/key_sequences.h"
#include "platform/terminal/pc_key_codes.h"

namespace vrx::machine {

namespace {

using key_sequences::Parsed;
using Status = Parsed::Status;

constexpr uint8_t esc = 0x1B, prefix_key = 0x1D;  // Ctrl-]

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that
// cannot start one.
size_t utf8_length(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes a whole UTF-8 sequence; a malformed or overlong one gives nothing.
std::optional<char32_t> utf8_decode(std::string_view bytes) {
    auto b = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    char32_t code = b(0) & (0x7F >> bytes.size());
    for (size_t i = 1; i < bytes.size(); ++i) {
        if ((b(i) & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (b(i) & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[bytes.size()] || code > 0x10FFFF) return std::nullopt;
    return code;
}

}  // namespace

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(std::move(options)) {}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
    buffer_.append(bytes);
    while (!buffer_.empty() && decode_one(false, out) == Step::done) {
    }
}

void KeyDecoder::expire(std::vector<KeyEvent>& out) {
    while (!buffer_.empty())
        if (decode_one(true, out) == Step::incomplete) buffer_.erase(0, 1);
}

// After Ctrl-]: a digit is a function key, s/c/a a one-shot modifier, a
// second Ctrl-] the key itself. Anything else ends the prefix and is read as
// usual. True when the byte was used.
bool KeyDecoder::take_prefix_byte(uint8_t byte, std::vector<KeyEvent>& out) {
    auto emit = [&](std::optional<uint16_t> word) {
        if (word) out.push_back(KeyEvent{KeyEvent::Kind::key, *word});
        prefix_active_ = false;
        prefix_modifiers_ = 0;
        return true;
    };
    switch (byte | 0x20) {
    case 's': prefix_modifiers_ |= pc_keys::shift; return true;
    case 'c': prefix_modifiers_ |= pc_keys::ctrl; return true;
    case 'a': prefix_modifiers_ |= pc_keys::alt; return true;
    default: break;
    }
    if (byte >= '0' && byte <= '9') {
        int n = byte == '0' ? 9 : byte - '1';
        return emit(pc_keys::special_key(pc_keys::Special(int(pc_keys::Special::f1) + n),
                                         prefix_modifiers_));
    }
    if (byte == prefix_key) return emit(pc_keys::character_key(prefix_key, 0));
    if ((byte | 0x20) == 'd') {
        out.push_back(KeyEvent{KeyEvent::Kind::diskette, 0});
        return emit(std::nullopt);
    }
    prefix_active_ = false;
    prefix_modifiers_ = 0;
    return false;
}

KeyDecoder::Step KeyDecoder::decode_one(bool at_end, std::vector<KeyEvent>& out) {
    const uint8_t first = static_cast<uint8_t>(buffer_[0]);
    if (prefix_active_ && take_prefix_byte(first, out)) {
        buffer_.erase(0, 1);
        return Step::done;
    }
    Parsed parsed;
    if (first == esc) {
        parsed = key_sequences::parse_escape(buffer_, at_end, options_);
        // Esc followed by a multi-byte character: Alt has no use for it, so
        // the Esc stands alone and the character follows.
        if (parsed.status == Status::ignored && parsed.length == 2 &&
            static_cast<uint8_t>(buffer_[1]) >= 0x80)
            parsed = key_sequences::from_code_point(27, 0), parsed.length = 1;
    } else if (first < 0x80) {
        parsed = key_sequences::from_code_point(first, 0);
        parsed.length = 1;
        // A control byte is the Ctrl key with a letter: Ctrl-C and Ctrl-Z
        // come this way when the terminal does not turn them into signals.
        if (first == 0x03) parsed = key_sequences::from_code_point('c', pc_keys::ctrl);
        if (first == 0x1A) parsed = key_sequences::from_code_point('z', pc_keys::ctrl);
        if (first == prefix_key) parsed.status = Status::prefix;
        parsed.length = 1;
    } else {
        size_t length = utf8_length(first);
        if (length == 0) {
            parsed = Parsed{Status::ignored, 1};
        } else if (buffer_.size() < length) {
            parsed = at_end ? Parsed{Status::ignored, buffer_.size()} : Parsed{Status::incomplete};
        } else if (auto code = utf8_decode(std::string_view(buffer_).substr(0, length))) {
            parsed = key_sequences::from_code_point(*code, 0);
            parsed.length = length;
        } else {
            parsed = Parsed{Status::ignored, 1};
        }
    }
    switch (parsed.status) {
    case Status::incomplete: return Step::incomplete;
    case Status::event: out.push_back(parsed.event); break;
    case Status::prefix:
        prefix_active_ = true;
        prefix_modifiers_ = 0;
        break;
    case Status::ignored: break;
    }
    buffer_.erase(0, parsed.length ? parsed.length : 1);
    return Step::done;
}

std::vector<KeyEvent> decode_keys(std::string_view bytes, KeyDecoderOptions options) {
    KeyDecoder decoder(std::move(options));
    std::vector<KeyEvent> out;
    decoder.feed(bytes, out);
    decoder.expire(out);
    return out;
}

}  // namespace vrx::machine
