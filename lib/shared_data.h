// The shell's variables that overlay data addresses, at fixed offsets in
// the shell's data segment. Overlay files are linked against these offsets;
// an entry's data must lie at or above shared_data_end so that loading it
// never overwrites them.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace vrx::shared {

inline constexpr uint16_t data_segment = machine::layout::data_segment;

inline constexpr uint16_t screen_op_table = 0x0040;  // 10 far entry points
inline constexpr uint16_t find_record = 0x0070;      // the 43-byte DOS find record
// The system overlay's entry 501 writes the program names on purpose: its
// data starts at program_names with the nine pointers and runs on past
// shared_data_end with the strings they point to. So the table is the last
// variable before shared_data_end, and the only one overlay data may cover.
inline constexpr uint16_t program_names_size = 9 * 4;
inline constexpr uint16_t program_names = 0x0100 - program_names_size;  // 0x00DC: 9 far pointers to names

inline constexpr uint16_t shared_data_end = 0x0100;

inline constexpr machine::FarPtr at(uint16_t offset) { return machine::FarPtr{offset, data_segment}; }

}  // namespace vrx::shared
