// The cache's housekeeping: reset, eviction of the oldest requests to make
// room, release of an owner, unloading one name; the table stays packed
// from entry 0 after each of them.
#include "lib/cache/file_cache.h"
#include "lib/cache/cache_context.h"

#include <cstring>
#include <utility>

#include "lib/core/far_memory.h"

namespace vrx {

void set_cache_place(CacheContext& ctx, std::string directory, std::string extension) {
    ctx.file_cache.file_cache_directory = std::move(directory);
    ctx.file_cache.file_cache_extension = std::move(extension);
}

namespace {

constexpr int no_room = -int(cache_error::no_room);

bool in_use(const FileCacheEntry& e) { return e.flags != cache_flag::free; }

// Entries with flags 0 leave the table; the others move down in order.
void pack_table(FileCacheState& cache) {
    uint16_t kept = 0;
    for (uint16_t i = 0; i < cache.count; ++i)
        if (in_use(cache.entries[i])) cache.entries[kept++] = cache.entries[i];
    for (uint16_t i = kept; i < cache.count; ++i) cache.entries[i] = FileCacheEntry{};
    cache.count = kept;
}

void free_entry(CacheContext& ctx, FileCacheEntry& entry) {
    far_free(ctx, entry.data());
    ctx.file_cache.file_cache_bytes -= cache_rounded_size(entry.size);
    entry = FileCacheEntry{};
}

void make_reserved_free(FileCacheEntry& entry) {
    entry.flags = cache_flag::reserved;
    entry.owners = 0;
    std::memset(entry.name, 0, sizeof entry.name);
}

bool is_reserved_block(const FileCacheState& cache, size_t i) {
    return i == 0 && cache.count > 0 && (cache.entries[0].flags & cache_flag::reserved) != 0;
}

void reset(CacheContext& ctx) {
    FileCacheState& cache = ctx.file_cache;
    for (uint16_t i = 0; i < cache.count; ++i) {
        if (in_use(cache.entries[i])) far_free(ctx, cache.entries[i].data());
        cache.entries[i] = FileCacheEntry{};
    }
    cache.file_cache_bytes = 0;
    cache.count = 0;
    cache.reserved_slot_size = 0;
    cache.stamp_counter = 0;
}

// Evicts the oldest requests, owners or not, until one entry has gone and
// n bytes can be allocated. Never-evicted entries stay; the reserved
// block is spared (emptied instead) when n fits in it and force is 0.
int make_room(CacheContext& ctx, uint16_t n, bool force) {
    FileCacheState& cache = ctx.file_cache;
    bool freed = false, pass_over_reserved = false;
    while (!(freed && n <= cache_free_memory(ctx))) {
        int victim = -1;
        for (uint16_t i = pass_over_reserved ? 1 : 0; i < cache.count; ++i) {
            const FileCacheEntry& e = cache.entries[i];
            if (!in_use(e) || (e.flags & cache_flag::never_evicted) != 0) continue;
            if (victim < 0 || e.age_stamp < cache.entries[size_t(victim)].age_stamp) victim = i;
        }
        if (victim < 0) return no_room;
        if (is_reserved_block(cache, size_t(victim))) {
            if (n <= cache.reserved_slot_size && !force) {
                make_reserved_free(cache.entries[0]);
                return 0;
            }
            pass_over_reserved = true;
            continue;
        }
        // The reserved block is never freed here, only emptied or passed
        // over, so the packing leaves it at entry 0 and a pass-over holds
        // to the end of the call.
        free_entry(ctx, cache.entries[size_t(victim)]);
        freed = true;
        pack_table(cache);
    }
    return 0;
}

void release_owner(CacheContext& ctx, uint16_t owner) {
    FileCacheState& cache = ctx.file_cache;
    const uint16_t bit = owner < 16 ? uint16_t(1u << owner) : 0;
    for (uint16_t i = 0; i < cache.count; ++i) {
        FileCacheEntry& e = cache.entries[i];
        if (!in_use(e) || (e.flags & cache_flag::never_evicted) != 0 || (e.owners & bit) == 0) continue;
        e.owners = uint16_t(e.owners & ~bit);
        if (e.owners != 0) continue;
        if (is_reserved_block(cache, i)) make_reserved_free(e);
        else free_entry(ctx, e);
    }
    pack_table(cache);
}

}  // namespace

int file_cache_control(CacheContext& ctx, uint16_t operation, uint16_t value, bool force) {
    switch (operation) {
        case cache_operation::reset: reset(ctx); return 0;
        case cache_operation::make_room: return make_room(ctx, value, force);
        case cache_operation::release_owner: release_owner(ctx, value); return 0;
        default: return 0;
    }
}

uint16_t cache_control(CacheContext& ctx, uint16_t operation, uint16_t value) {
    return uint16_t(file_cache_control(ctx, operation, value, true));
}

uint16_t cache_release_owner(CacheContext& ctx, uint16_t owner) {
    cache_control(ctx, cache_operation::release_owner, owner);
    return 0;
}

uint16_t cache_unload(CacheContext& ctx, std::string_view name) {
    FileCacheState& cache = ctx.file_cache;
    const int found = cache_find(ctx, cache_name(name));
    if (found < 0) return 0;
    FileCacheEntry& e = cache.entries[size_t(found)];
    cache.file_cache_bytes -= is_reserved_block(cache, size_t(found)) ? cache.reserved_slot_size
                                                                     : cache_rounded_size(e.size);
    far_free(ctx, e.data());
    e = FileCacheEntry{};
    pack_table(cache);
    return 0;
}

}  // namespace vrx
