// The escape sequences of terminal keys, one at a time: what the decoder
// finds at the start of its buffer.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace vrx::machine::key_sequences {

struct Parsed {
    enum class Status {
        event,       // `event` holds what the bytes mean
        ignored,     // a complete sequence with no BIOS key (F11, focus reports...)
        prefix,      // Ctrl-], the start of the fall-back keys
        incomplete,  // more bytes are needed
    };
    Status status = Status::ignored;
    size_t length = 0;  // bytes consumed
    KeyEvent event{};
};

// Decodes the sequence at the start of bytes (which begin with ESC) with the
// modifiers already seen (Alt from an Esc prefix). at_end: no more bytes
// will come, so a lone ESC is the Esc key.
Parsed parse_escape(std::string_view bytes, bool at_end, const KeyDecoderOptions& options);

// A key given as a character code with modifier bits (kitty protocol,
// modifyOtherKeys, or a plain byte): its event.
Parsed from_code_point(char32_t code, int modifiers);

}  // namespace vrx::machine::key_sequences
