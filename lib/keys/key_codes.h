// Key codes the library acts on: the character when the key has one, else
// the BIOS scan code * 256.
#pragma once

#include <cstdint>

namespace vrx::key {

inline constexpr uint16_t backspace = 8, tab = 9, enter = 13, esc = 27;
inline constexpr uint16_t f1 = 0x3B00, f2 = 0x3C00, f3 = 0x3D00, f4 = 0x3E00, f5 = 0x3F00;
inline constexpr uint16_t f6 = 0x4000, f7 = 0x4100, f8 = 0x4200, f9 = 0x4300, f10 = 0x4400;
inline constexpr uint16_t shift_f8 = 0x5B00, shift_f9 = 0x5C00, shift_f10 = 0x5D00;
inline constexpr uint16_t up = 0x4800, down = 0x5000, left = 0x4B00, right = 0x4D00;
inline constexpr uint16_t home = 0x4700, end = 0x4F00, page_up = 0x4900, page_down = 0x5100;
inline constexpr uint16_t shift_tab = 0x0F00, ins = 0x5200, del = 0x5300;
inline constexpr uint16_t ctrl_f10 = 0x6700, alt_f10 = 0x7100;

}  // namespace vrx::key
