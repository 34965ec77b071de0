// Key names and the BIOS key words they stand for, shared by key scripts and
// the terminal's key decoder. A BIOS word is scan code * 256 + character;
// keys without a character (function and cursor keys, Alt combinations)
// have character 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vrx::machine {

struct KeyName {
    std::string name;  // "F1", "S-F10", "C-PgUp", "A-x", "C-x", "Enter" ...
    uint16_t bios_word;
};

// Every named key: Esc Enter Tab S-Tab Bs Space; Up Down Left Right Home End
// PgUp PgDn Ins Del; C-Left C-Right C-Home C-End C-PgUp C-PgDn; F1-F12 with
// S-, C- and A- prefixes; A-a to A-z, A-0 to A-9, A-- and A-=; C-a to C-z,
// C-[ C-\ C-] C-6 C--.
std::span<const KeyName> key_names();

// The word of a named key; names are compared without regard to case.
std::optional<uint16_t> bios_word_for_name(std::string_view name);

// The word of a typed character (a CP437 byte): printable characters with
// the scan code of their key on a US keyboard, control characters as the
// keys that give them (8 Backspace, 9 Tab, 13 Enter, 27 Esc, others Ctrl and
// a letter), 127 Ctrl-Backspace, 0x80 and above with scan code 0 (as typed
// with Alt and the keypad). 0 has no key.
std::optional<uint16_t> bios_word_for_char(uint8_t character);

}  // namespace vrx::machine
