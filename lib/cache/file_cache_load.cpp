// Loading into the resident file cache: the name and path, the size, the
// choice of a slot (the reserved block, a new entry, or one made by
// eviction) and the read.
#include "lib/cache/file_cache.h"
#include "lib/cache/cache_context.h"

#include <algorithm>
#include <cstring>

#include "lib/core/far_memory.h"

namespace vrx {

namespace {

// Room for an 8.3 name: eight characters, the dot and three more.
constexpr size_t name_limit = 12;
constexpr size_t directory_limit = 62;
// The start is 127 times the step, so the probe in cache_free_memory lands exactly on 0 and the
// unsigned counter cannot wrap past it.
constexpr uint16_t probe_start = 65024, probe_step = 512;
constexpr uint32_t largest_file = 0xFFFF;  // sizes are 16-bit words
// Negative, so that cache_load_for can return them beside entry numbers, which start at 0.
constexpr int failed_read = -int(cache_error::unreadable), no_room = -int(cache_error::no_room);

// Tests for equality, not for the bit: once the block has taken another flag, such as owned, it no
// longer counts as free.
bool reserved_and_free(const FileCacheState& cache) {
    return cache.count > 0 && cache.entries[0].flags == cache_flag::reserved;
}

// The file's length on disk, or -1 when it cannot be opened.
int32_t length_on_disk(CacheContext& ctx, const std::string& path) {
    machine::Dos& dos = ctx.machine.dos;
    machine::DosResult<uint16_t> opened = dos.open(path, 0);
    if (!opened.ok()) return -1;
    // Seeking 0 bytes from the end (method 2) returns the end position, which is the file's
    // length.
    machine::DosResult<uint32_t> end = dos.seek(opened.value, 0, 2);
    dos.close(opened.value);
    return end.ok() ? int32_t(end.value) : -1;
}

// A short read counts as a failure: if the file shrank from 100 to 90 bytes after it was measured,
// the result is false.
bool read_whole(CacheContext& ctx, const std::string& path, machine::FarPtr data, uint16_t size) {
    machine::Dos& dos = ctx.machine.dos;
    machine::DosResult<uint16_t> opened = dos.open(path, 0);
    if (!opened.ok()) return false;
    machine::DosResult<uint16_t> read = dos.read(opened.value, data, size);
    dos.close(opened.value);
    return read.ok() && read.value == size;
}

}  // namespace

// Names that agree in their first 12 characters, apart from the case of A to Z, share one entry.
std::string cache_name(std::string_view name) {
    std::string out(name.substr(0, std::min(name.size(), name_limit)));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Compares exactly, so the name must already have been through cache_name; an upper-case name
// would not be found.
int cache_find(const CacheContext& ctx, std::string_view name) {
    const FileCacheState& cache = ctx.file_cache;
    for (int i = 0; i < cache.count; ++i)
        if (cache.entries[size_t(i)].flags != cache_flag::free &&
            name == std::string_view(cache.entries[size_t(i)].name))
            return i;
    return -1;
}

std::string build_cache_path(const CacheContext& ctx, std::string_view name) {
    const std::string& directory = ctx.file_cache.file_cache_directory;
    const std::string& extension = ctx.file_cache.file_cache_extension;
    std::string path;
    // A directory longer than the limit is left out without an error, and the name is then looked
    // up in the current directory.
    if (!directory.empty() && directory.size() <= directory_limit) {
        path = directory;
        if (path.back() != '\\' && path.back() != ':') path += '\\';
    }
    if (extension.empty()) {
        path.append(name.substr(0, std::min(name.size(), name_limit)));
    } else {
        // Without a dot, find gives npos and the limit of 8 applies. With the extension "dat",
        // "roman.old" becomes "roman.dat".
        std::string_view base = name.substr(0, std::min(name.find('.'), size_t(8)));
        path.append(base).append(".").append(std::string_view(extension).substr(0, std::min(extension.size(), size_t(3))));
    }
    return path;
}

// The answer is rounded down to a step: with 1000 bytes free it is 512, and with fewer than 512 it
// is 0.
uint16_t cache_free_memory(const CacheContext& ctx) {
    const uint32_t largest = ctx.machine.heap.largest_free();
    for (uint32_t probe = probe_start; probe > 0; probe -= probe_step)
        if (probe <= largest) return uint16_t(probe);
    return 0;
}

// For example, 100 gives 109, rounded down to 104. The sum is made in 32 bits so that it cannot
// wrap before the rounding.
uint16_t cache_rounded_size(uint16_t size) { return uint16_t((uint32_t(size) + 9) & ~uint32_t(7)); }

uint16_t cache_file_size(CacheContext& ctx, std::string_view name, uint16_t& size) {
    size = 0;
    const std::string key = cache_name(name);
    const int entry = cache_find(ctx, key);
    // A cached file is answered from the table without touching the disk, even if the file has
    // changed since.
    if (entry >= 0) {
        size = ctx.file_cache.entries[size_t(entry)].size;
        return 0;
    }
    // A file of 64 KiB or more has no 16-bit size: it is refused rather
    // than cached cut short and reported as loaded.
    const int32_t length = length_on_disk(ctx, build_cache_path(ctx, key));
    if (length < 0 || uint32_t(length) > largest_file) return cache_error::unreadable;
    size = uint16_t(length);
    return 0;
}

// A name already in the table is returned at once; otherwise the file is measured, given a slot
// and read, and the entry is filled in last.
int cache_load_for(CacheContext& ctx, std::string_view name, uint16_t flags, uint16_t owner) {
    FileCacheState& cache = ctx.file_cache;
    // Owners are bits of a 16-bit word, so only 0 to 15 can be recorded.
    if (owner > 15) return no_room;
    const uint16_t bit = uint16_t(1u << owner);
    const std::string key = cache_name(name);
    if (int found = cache_find(ctx, key); found >= 0) {
        FileCacheEntry& entry = cache.entries[size_t(found)];
        // A hit adds the owner and renews the age, which puts off eviction; the flags passed in
        // are not applied to an existing entry.
        entry.owners |= bit;
        entry.age_stamp = cache.stamp_counter++;
        return found;
    }
    uint16_t size = 0;
    // Measured before a slot is chosen, so a missing or oversized file evicts nothing.
    if (cache_file_size(ctx, key, size) != 0) return failed_read;

    size_t slot = 0;
    if (reserved_and_free(cache) && size <= cache.reserved_slot_size) {
        slot = 0;
    } else if (size < cache_free_memory(ctx) && cache.count < file_cache_slots) {
        // The comparison above is strict: with 1000 bytes free the probe gives 512, so a file of
        // exactly 512 bytes goes to eviction instead.
        slot = cache.count;
    } else {
        if (file_cache_control(ctx, cache_operation::make_room, size, false) != 0) return no_room;
        // Worked out only after make_room, which may have emptied the reserved block or packed the
        // table and so changed count.
        slot = reserved_and_free(cache) && size <= cache.reserved_slot_size ? 0 : cache.count;
        if (slot >= file_cache_slots) return no_room;
    }

    FileCacheEntry& entry = cache.entries[slot];
    // True only when slot 0 is the existing reserved block, whose memory is kept and reused; a
    // slot equal to count is a new entry and needs its own allocation.
    const bool reserved_block = (entry.flags & cache_flag::reserved) != 0 && slot == 0 && slot < cache.count;
    if (!reserved_block) {
        // The probe said it fits; when the allocation still fails, nothing
        // is added and the load reports no room.
        entry = FileCacheEntry{};
        entry.set_data(ctx.machine.heap.allocate(size));
        if (entry.data().is_null()) return no_room;
    }
    if (!read_whole(ctx, build_cache_path(ctx, key), entry.data(), size)) {
        // A new block is given back, while the reserved one stays allocated and, with its flags
        // untouched, still free for the next load.
        if (!reserved_block) {
            far_free(ctx, entry.data());
            entry = FileCacheEntry{};
        }
        return failed_read;
    }
    // The reserved block was counted in full by cache_reserve_slot, so adding its file here would
    // count it twice.
    if (!reserved_block) cache.file_cache_bytes += cache_rounded_size(size);
    // Combined with OR so that entry 0 keeps its reserved bit.
    entry.flags |= uint16_t(flags & ~cache_flag::reserved);  // entry 0 becomes reserved only by cache_reserve_slot
    entry.owners = bit;
    entry.age_stamp = cache.stamp_counter++;
    // Clears what a longer earlier name left behind; cache_find reads the field up to its first
    // zero byte.
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, key.data(), key.size());
    entry.size = size;
    // Raised last, so a failed allocation or read leaves no half-filled entry inside the table.
    if (!reserved_block) ++cache.count;
    return int(slot);
}

uint16_t cache_load(CacheContext& ctx, std::string_view name, uint16_t flags) {
    const int result = cache_load_for(ctx, name, flags, 0);
    return result < 0 ? uint16_t(-result) : 0;
}

// On failure data is left as the caller had it. The entry number is used at once and not handed
// out, because packing the table can move entries.
uint16_t cache_acquire(CacheContext& ctx, uint16_t owner, std::string_view name, machine::FarPtr& data) {
    const int result = cache_load_for(ctx, name, cache_flag::owned, owner);
    if (result < 0) return uint16_t(-result);
    data = ctx.file_cache.entries[size_t(result)].data();
    return 0;
}

uint16_t cache_reserve_slot(CacheContext& ctx, uint16_t size) {
    FileCacheState& cache = ctx.file_cache;
    // The block has to be entry 0, the only place where the other routines look for it, so the
    // table must be empty.
    if (cache.count != 0) return cache_error::no_room;
    machine::FarPtr block = ctx.machine.heap.allocate(size);
    if (block.is_null()) return cache_error::no_room;
    cache.entries[0] = FileCacheEntry{};
    cache.entries[0].flags = cache_flag::reserved;
    cache.entries[0].set_data(block);
    cache.reserved_slot_size = size;
    // Added unrounded, unlike a loaded file; cache_unload takes off the same reserved_slot_size.
    cache.file_cache_bytes += size;
    cache.count = 1;
    return 0;
}

}  // namespace vrx
