// The keys that form pages and field editors act on beyond the common ones,
// by the names the forms give them; their codes are those of key_codes.h.
#pragma once

#include <cstdint>

#include "lib/keys/key_codes.h"

namespace vrx::form_key {

inline constexpr uint16_t f2 = key::f2, f3 = key::f3, f8 = key::f8, f9 = key::f9;
inline constexpr uint16_t shift_f8 = key::shift_f8, shift_f9 = key::shift_f9;
inline constexpr uint16_t shift_tab = key::shift_tab, ins = key::ins, del = key::del;

inline bool is_f2_to_f9(uint16_t k) { return k >= f2 && k <= f9 && (k & 0xFF) == 0; }
inline bool is_f2_to_f10(uint16_t k) { return is_f2_to_f9(k) || k == key::f10; }

}  // namespace vrx::form_key
