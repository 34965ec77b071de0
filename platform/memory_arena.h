// DOS memory blocks: the arena of memory control blocks between the
// program's data segment and video memory.
//
// Each block is preceded by a 16-byte control block in emulated memory, as
// DOS keeps them: byte 0 'M' (another follows) or 'Z' (the last), word 1 the
// owner (0 free, 8 DOS, else the owning program's segment), word 3 the
// size in paragraphs not counting the control block. A block's segment is
// its control block's segment plus 1.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace vrx::machine {

struct ArenaResult {
    uint16_t segment = 0;  // the block, when error is 0
    uint16_t largest = 0;  // paragraphs of the largest free block, on failure
    uint16_t error = 0;    // DOS error code: 7 arena trashed, 8 no memory, 9 bad block
};

class MemoryArena {
public:
    static constexpr uint16_t owner_program = 0x0100;

    explicit MemoryArena(Memory& memory) : memory_(memory) {}

    // Lays out one free block over [first, end) paragraphs.
    void reset(uint16_t first_segment, uint16_t end_segment);

    ArenaResult allocate(uint16_t paragraphs);         // first fit
    uint16_t free(uint16_t segment);                   // DOS error code or 0
    ArenaResult resize(uint16_t segment, uint16_t paragraphs);
    uint16_t largest_free() const;                     // paragraphs
    uint32_t paragraphs_in_use() const;
    bool valid() const;                                // the chain is intact

private:
    Memory& memory_;
    uint16_t first_ = 0, end_ = 0;
};

}  // namespace vrx::machine
