// The names under which key codes are shown in macro strings, and the
// measures and copy of macro strings (16-bit codes ended by a 0 code).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/memory.h"

namespace vrx {

struct KeysContext;

// "a" for a printable character, "Cr" for Enter, "F10", "sF1", "^Lt",
// "aQ" for Alt-Q; the empty name for 0 and for scan codes without a name.
std::string key_name(uint16_t code);

// Summed name lengths and code counts, up to the ending 0.
uint16_t macro_width(std::span<const uint16_t> codes);
uint16_t macro_width(KeysContext& ctx, machine::FarPtr string);
uint16_t macro_length(KeysContext& ctx, machine::FarPtr string);
// Copies source with its ending 0.
void copy_macro(KeysContext& ctx, machine::FarPtr destination, machine::FarPtr source);

}  // namespace vrx
