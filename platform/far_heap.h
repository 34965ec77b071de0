// The run-time far heap: every allocation the programs make, each a DOS
// memory block of its own.
//
// A heap block holds an 8-byte header at offset 0 of its DOS block (the
// signature "FH", the size in bytes as a 32-bit word, two spare bytes) and
// the caller's bytes from offset 8, so every pointer the heap hands out is
// segment:0008. The header lets free() refuse a pointer it never gave out.
//
// Beside the blocks the heap remembers where each was allocated (the
// caller's source line), so a block left over when a program or a test
// ends can be told by its size and its place of birth.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/memory.h"
#include "platform/memory_arena.h"

namespace vrx::machine {

// The line of the caller: as a default argument, here() takes the place
// of the call that uses the default, so a function taking
// `AllocationSite at = AllocationSite::here()` learns its caller's line
// (the compilers' builtins; not every compiler this builds with has
// std::source_location).
struct AllocationSite {
    const char* file = "";
    unsigned line = 0;
    const char* function = "";
    static constexpr AllocationSite here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                         const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

// A block in use: where it lies, its size, and the line that allocated it.
struct FarHeapBlock {
    FarPtr block;
    uint32_t bytes = 0;
    AllocationSite allocated_at;
};

class FarHeap {
public:
    static constexpr uint16_t header_size = 8;
    static constexpr uint32_t max_block = 0xFFF0 - header_size;  // fits one segment

    FarHeap(Memory& memory, MemoryArena& arena) : memory_(memory), arena_(arena) {}

    using Site = AllocationSite;
    FarPtr allocate(uint32_t bytes, Site at = Site::here());  // null when the arena has no room
    FarPtr allocate_zeroed(uint32_t bytes, Site at = Site::here());
    bool free(FarPtr block);                // false for a pointer not from here
    // Contents kept; null on failure, old block intact. The block's site
    // becomes the caller's.
    FarPtr reallocate(FarPtr block, uint32_t bytes, Site at = Site::here());
    uint32_t size_of(FarPtr block) const;   // 0 for a pointer not from here

    uint32_t largest_free() const;          // the largest allocate() that can succeed now
    uint32_t bytes_in_use() const { return bytes_in_use_; }
    uint32_t blocks_in_use() const { return blocks_in_use_; }
    // Every block in use, lowest segment first.
    std::vector<FarHeapBlock> blocks() const;

    // Tests: let the next `count` allocations succeed, then fail every one
    // until cleared with fail_after(-1).
    void fail_after(int count) { fail_after_ = count; }

private:
    bool is_heap_block(FarPtr block) const;

    Memory& memory_;
    MemoryArena& arena_;
    uint32_t bytes_in_use_ = 0;
    uint32_t blocks_in_use_ = 0;
    int fail_after_ = -1;
    std::map<uint16_t, Site> sites_;  // by segment: the line that allocated each block in use
};

}  // namespace vrx::machine
