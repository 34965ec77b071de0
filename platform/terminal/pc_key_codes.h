// The PC keyboard as the BIOS reports it: the key words (scan code * 256 +
// character) that a US keyboard puts in the key buffer, for the keys a
// terminal can send.
#pragma once

#include <cstdint>
#include <optional>

namespace vrx::machine::pc_keys {

// Modifier bits, numbered as xterm's modifier parameter minus one.
inline constexpr int shift = 1, alt = 2, ctrl = 4;

// Keys that have no character of their own.
enum class Special {
    up, down, left, right, home, end, page_up, page_down, insert, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    enter, escape, tab, backspace,
};

// The word for a special key with modifiers, or nothing where the BIOS
// (without extended keystrokes) gives none, e.g. Alt-Enter or F11.
std::optional<uint16_t> special_key(Special key, int modifiers);

// The word for a character typed with modifiers: Ctrl makes control
// characters, Alt gives the key's scan code with character 0. Characters
// above 127 (CP437, typed through the terminal's input method) have scan
// code 0, as the BIOS gives them for Alt-numpad entry.
std::optional<uint16_t> character_key(uint8_t character, int modifiers);

// The scan code of the US-keyboard key that types the ASCII character, or 0.
uint8_t scan_code_of(uint8_t ascii);

}  // namespace vrx::machine::pc_keys
