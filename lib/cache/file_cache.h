// The resident file cache: whole files read once into far memory and
// handed to every owner that asks for the same name. When memory or the
// table runs out, the entries asked for longest ago are evicted first,
// whoever still holds them; only never-evicted entries are safe, so a data
// pointer handed out stays valid only while its entry is in the table.
//
// The cache uses plain DOS calls and shows no messages. Names are copied
// (12 characters at most) and lower-cased before use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/cache/cache_context.h"

namespace vrx {

namespace cache_error {
inline constexpr uint16_t no_room = 300;     // nothing left to evict, or no memory
inline constexpr uint16_t unreadable = 302;  // cannot be opened or read in full, or 64 KiB or more
}  // namespace cache_error

namespace cache_operation {
inline constexpr uint16_t reset = 1, make_room = 2, release_owner = 3;
}

// The public operations: 0 or the (positive) error number.
uint16_t cache_load(CacheContext& ctx, std::string_view name, uint16_t flags);  // for owner 0
uint16_t cache_acquire(CacheContext& ctx, uint16_t owner, std::string_view name, machine::FarPtr& data);
uint16_t cache_release_owner(CacheContext& ctx, uint16_t owner);  // 0
uint16_t cache_unload(CacheContext& ctx, std::string_view name);  // 0, present or not
// Where the names the programs give are looked up: the directory (at most
// 128 characters) put before them and the extension (at most 3) added.
void set_cache_place(CacheContext& ctx, std::string directory, std::string extension);
// Reset, make room for value bytes, or release owner value, with force:
// 0 or -300 (as a 16-bit word).
uint16_t cache_control(CacheContext& ctx, uint16_t operation, uint16_t value);
// size: the cached entry's size, else the file's length on disk; 302 with
// size 0 when it cannot be opened or is too long to be cached.
uint16_t cache_file_size(CacheContext& ctx, std::string_view name, uint16_t& size);

// The loader itself: the entry number, or -302 / -300.
int cache_load_for(CacheContext& ctx, std::string_view name, uint16_t flags, uint16_t owner);
// Operation 2 may spare the reserved block when force is 0.
int file_cache_control(CacheContext& ctx, uint16_t operation, uint16_t value, bool force);

// Entry 0 becomes the reserved block of size bytes (only on an empty
// cache): 0, or 300 when the cache is in use or memory runs out.
uint16_t cache_reserve_slot(CacheContext& ctx, uint16_t size);

// The DOS path for a name: the cache directory (1 to 62 characters) with a
// backslash, then the name, or its first 8 characters before any dot with
// the cache extension.
std::string build_cache_path(const CacheContext& ctx, std::string_view name);
// The largest block that can be allocated, probed from 65,024 bytes down
// in steps of 512.
uint16_t cache_free_memory(const CacheContext& ctx);
uint16_t cache_rounded_size(uint16_t size);  // (size + 9) rounded down to a multiple of 8
std::string cache_name(std::string_view name);  // the first 12 characters, lower case
int cache_find(const CacheContext& ctx, std::string_view cache_name);  // entry number or -1

}  // namespace vrx
