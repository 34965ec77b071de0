// The keys that form pages and field editors act on beyond the common ones
// of key_codes.h: scan code * 256.
#pragma once

#include <cstdint>

#include "lib/keys/key_codes.h"

namespace vrx::form_key {

inline constexpr uint16_t f2 = 0x3C00, f3 = 0x3D00, f8 = 0x4200, f9 = 0x4300;
inline constexpr uint16_t shift_f8 = 0x5B00, shift_f9 = 0x5C00;
inline constexpr uint16_t shift_tab = 0x0F00, ins = 0x5200, del = 0x5300;

inline bool is_f2_to_f9(uint16_t k) { return k >= f2 && k <= f9 && (k & 0xFF) == 0; }
inline bool is_f2_to_f10(uint16_t k) { return is_f2_to_f9(k) || k == key::f10; }

}  // namespace vrx::form_key
