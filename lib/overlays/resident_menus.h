// Menu and form definitions: entries kept resident, each in a memory block
// of its own, and the lookup that tries those copies before the file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/overlays/overlays_context.h"

namespace vrx {

// Frees every resident copy, then loads the listed entries of the file (at
// most 20) into blocks of their own while the free memory stays at or above
// reserve bytes. Running out of memory stops the preload; the entries left
// are loaded into the overlay area on demand.
void preload_resident_menus(OverlaysContext& ctx, std::string_view file_name, std::span<const uint16_t> numbers,
                            uint16_t reserve);

// The far pointer that a menu entry gives for its definition: the resident
// copy's (its segment the copy's data segment), else the entry loaded into
// the overlay area; null after "Menu not found".
machine::FarPtr load_menu_definition(OverlaysContext& ctx, std::string_view file_name, uint16_t number);

// The largest block that can still be allocated, probed from 65,024 bytes
// down in steps of 512 (each probe is freed again); 0 when none fits.
uint32_t probe_free_memory(OverlaysContext& ctx);

// Where a resident entry's data goes: S = K + ceil((code size - data
// offset) / 16), so that S : data offset lies behind the code's end, less
// than 16 bytes after it, and the data still ends inside a block of code
// size + data size + 32 bytes.
uint16_t resident_data_segment(uint16_t code_segment, uint16_t code_size, uint16_t data_offset);

}  // namespace vrx
