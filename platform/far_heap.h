// The run-time far heap: every allocation the programs make, each a DOS
// memory block of its own.
//
// A heap block holds an 8-byte header at offset 0 of its DOS block (the
// signature "FH", the size in bytes as a 32-bit word, two spare bytes) and
// the caller's bytes from offset 8, so every pointer the heap hands out is
// segment:0008. The header lets free() refuse a pointer it never gave out.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "platform/memory_arena.h"

namespace vrx::machine {

class FarHeap {
public:
    static constexpr uint16_t header_size = 8;
    static constexpr uint32_t max_block = 0xFFF0 - header_size;  // fits one segment

    FarHeap(Memory& memory, MemoryArena& arena) : memory_(memory), arena_(arena) {}

    FarPtr allocate(uint32_t bytes);        // null when the arena has no room
    FarPtr allocate_zeroed(uint32_t bytes);
    bool free(FarPtr block);                // false for a pointer not from here
    FarPtr reallocate(FarPtr block, uint32_t bytes);  // contents kept; null on failure, old block intact
    uint32_t size_of(FarPtr block) const;   // 0 for a pointer not from here

    uint32_t largest_free() const;          // the largest allocate() that can succeed now
    uint32_t bytes_in_use() const { return bytes_in_use_; }
    uint32_t blocks_in_use() const { return blocks_in_use_; }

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
};

}  // namespace vrx::machine
