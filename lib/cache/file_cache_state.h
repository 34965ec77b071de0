// The resident file cache's table and counters: up to 20 whole files kept
// in far memory across program switches, shared by up to 16 owners.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/memory.h"

namespace vrx {

inline constexpr size_t file_cache_slots = 20;

namespace cache_flag {
inline constexpr uint16_t free = 0;
inline constexpr uint16_t owned = 1;         // loaded for an owner
inline constexpr uint16_t never_evicted = 2;
inline constexpr uint16_t reserved = 4;      // entry 0 only: its block outlives its files
}  // namespace cache_flag

// One entry, 25 bytes. A cached 100-byte "font.fnt" held by owners 2 and 5,
// last asked for at stamp 7:
//   66 6F 6E 74 2E 66 6E 74 00 .. ..   "font.fnt", zero-filled to 13 bytes
//   01 00                              flags: loaded for an owner
//   24 00                              owners: bits 2 and 5
//   07 00                              age stamp 7
//   64 00                              size 100
//   08 00 34 12                        contents at 1234:0008
#pragma pack(push, 1)
struct FileCacheEntry {
    char name[13];
    uint16_t flags;
    uint16_t owners;
    uint16_t age_stamp;
    uint16_t size;
    uint16_t data_offset;   // the far pointer, offset word then segment word
    uint16_t data_segment;

    machine::FarPtr data() const { return {data_offset, data_segment}; }
    void set_data(machine::FarPtr p) {
        data_offset = p.offset;
        data_segment = p.segment;
    }
};
#pragma pack(pop)
static_assert(sizeof(FileCacheEntry) == 25);

// Entries 0 to count - 1 are in use, always packed from 0. Entry 0 may be
// the reserved block: reserved_slot_size bytes that stay allocated and take
// the next file that fits instead of being freed.
struct FileCacheState {
    std::array<FileCacheEntry, file_cache_slots> entries{};
    uint16_t count = 0;
    uint16_t stamp_counter = 0;     // one more at every request
    uint16_t reserved_slot_size = 0;
    uint32_t file_cache_bytes = 0;  // (size + 9) rounded down to 8 per entry; the reserved block its size
    std::string file_cache_directory;  // at most 128 characters; set by programs
    std::string file_cache_extension;  // at most 3 characters; added to names
};

}  // namespace vrx
