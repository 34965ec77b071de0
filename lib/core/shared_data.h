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
// The names of programs 1 to 9: the configuration step writes them into
// the shell's name slots (from the setup file); the system overlay's entry
// 501 writes, on purpose, the nine far pointers of program_names, pointing
// at those slots. So reloading entry 501 never loses the installation's
// names. program_names is the last variable before shared_data_end, the
// only one overlay data may cover (entry 501's data runs on past it).
inline constexpr uint16_t program_name_length = 20;  // characters a slot holds
inline constexpr uint16_t program_name_slots = 0x0100;  // 9 slots of 21 bytes
inline constexpr uint16_t program_name_slot_size = program_name_length + 1;
inline constexpr uint16_t program_names_size = 9 * 4;
inline constexpr uint16_t program_names = 0x0200 - program_names_size;  // 0x01DC: 9 far pointers to names

inline constexpr uint16_t shared_data_end = 0x0200;

inline constexpr uint16_t program_name_slot(int number) {  // programs 1 to 9
    return uint16_t(program_name_slots + (number - 1) * program_name_slot_size);
}

inline constexpr machine::FarPtr at(uint16_t offset) { return machine::FarPtr{offset, data_segment}; }

}  // namespace vrx::shared
