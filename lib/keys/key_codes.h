// Key codes the library acts on: the character when the key has one, else
// the BIOS scan code * 256.
#pragma once

#include <cstdint>

namespace vrx::key {

inline constexpr uint16_t backspace = 8, tab = 9, enter = 13, esc = 27;
inline constexpr uint16_t f1 = 0x3B00, f10 = 0x4400;
inline constexpr uint16_t up = 0x4800, down = 0x5000, left = 0x4B00, right = 0x4D00;
inline constexpr uint16_t home = 0x4700, end = 0x4F00, page_up = 0x4900, page_down = 0x5100;
inline constexpr uint16_t ctrl_f10 = 0x6700, alt_f10 = 0x7100;

}  // namespace vrx::key
