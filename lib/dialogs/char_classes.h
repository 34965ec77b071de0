// Character classes and case maps shared by the field checks, the field
// editors, the menu bar's first-letter choice and the file-name parser.
#pragma once

#include <cstdint>

namespace vrx {

// Class bits of the 16-bit class word of a character code.
namespace char_class_bit {
inline constexpr uint16_t printable = 0x0001;   // 32 to 126, and 156
inline constexpr uint16_t upper = 0x0002;       // A to Z
inline constexpr uint16_t lower = 0x0004;       // a to z
inline constexpr uint16_t letter = 0x0006;      // either case (the drive letter test)
inline constexpr uint16_t octal_digit = 0x0200; // 0 to 7
inline constexpr uint16_t high_digit = 0x0400;  // 8 and 9
inline constexpr uint16_t digit = 0x0600;
inline constexpr uint16_t file_name = 0x2606;   // letters, digits and ! # $ % & ' ( ) - @ ^ _ { } ~ `
}  // namespace char_class_bit

uint16_t char_class(uint8_t code);
inline bool in_class(uint8_t code, uint16_t mask) { return (char_class(code) & mask) != 0; }
inline bool is_digit(uint8_t code) { return in_class(code, char_class_bit::digit); }

// The case maps: only A to Z and a to z change.
uint8_t to_upper(uint8_t code);
uint8_t to_lower(uint8_t code);

}  // namespace vrx
