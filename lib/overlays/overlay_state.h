// The overlay loader's state: where entries go, the cache of the last
// load_overlay, the table positions of the file loaded last, and the
// resident copies of menu entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/memory.h"

namespace vrx {

// One menu entry kept in a memory block of its own. Either number is 0 and
// the record is free (block and entry null), or block is a far heap block
// holding the entry's code at entry and its data at data_segment.
struct ResidentMenu {
    machine::FarPtr block;
    machine::FarPtr entry;
    uint16_t data_segment = 0;
    uint16_t number = 0;
};

inline constexpr int resident_menu_slots = 20;

// A stretch of the address space: linear addresses first to end (not
// included).
struct MemorySpan {
    uint32_t first = 0, end = 0;
    bool overlaps(const MemorySpan& other) const { return first < other.end && other.first < end; }
};

// Where one loaded entry's code and data lie.
struct EntryPlace {
    MemorySpan code, data;
    bool overlaps(const EntryPlace& other) const {
        return code.overlaps(other.code) || code.overlaps(other.data) || data.overlaps(other.code) ||
               data.overlaps(other.data);
    }
};

struct OverlayLoadCache {
    uint16_t number = 0;     // 0: nothing cached
    std::string file_name;   // up to 12 characters
    machine::FarPtr entry;
    // The cached entry's memory: any load that writes over it makes the
    // cache forget the entry, so that it is read again when next asked for.
    EntryPlace place;
};

struct OverlayState {
    std::string current_overlay_file = "ovsystem";  // the running program's, up to 12 characters
    // The programs' "Select option: " menu's selection, kept between calls.
    int16_t option_choice = 8;
    machine::FarPtr fixup_buffer;        // 2200 bytes for the loader's fix-up lists
    std::array<uint16_t, 2> overlay_tag{};  // every overlay file must carry these
    uint16_t image_base_segment = machine::layout::image_segment;
    uint16_t shell_data_segment = machine::layout::data_segment;
    OverlayLoadCache overlay_load_cache;
    uint32_t loaded_help_position = 0;
    uint32_t loaded_autohelp_position = 0;
    std::array<ResidentMenu, resident_menu_slots> resident_menu_table{};
    uint16_t keep_menus_resident = 0;
    uint16_t resident_menu_reserve = 25000;  // bytes of free memory preloading must leave
    std::array<uint16_t, resident_menu_slots> resident_menu_numbers{
        501, 502, 503, 504, 510, 511, 515, 516, 517, 518,
        581, 583, 585, 586, 587, 591, 592, 593, 594, 595};
};

}  // namespace vrx
