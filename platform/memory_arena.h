// DOS memory blocks: the arena of memory control blocks between the
// program's data segment and video memory.
//
// Each block is preceded by a 16-byte control block in emulated memory, as
// DOS keeps them: byte 0 'M' (another follows) or 'Z' (the last), word 1 the
// owner (0 free, 8 DOS, else the owning program's segment), word 3 the
// size in paragraphs not counting the control block. A block's segment is
// its control block's segment plus 1.
//
// Beside the chain the arena keeps an index of it: where each control
// block's predecessor is, and the free blocks by address and by size. So a
// free looks at its block and its two neighbours only, an allocation
// (first fit) at the free blocks only, and the largest free block is known
// without a walk. Every block touched is checked against the index first;
// a control block trampled by a program is reported (arena trashed), never
// followed.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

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
    static constexpr uint16_t not_a_block = 0xFFFF;

    bool is_block(uint16_t mcb) const;
    // The control block as the index knows it, or false when memory says
    // otherwise (the arena is trashed).
    bool intact(uint16_t mcb) const;
    bool intact_with_neighbours(uint16_t mcb) const;
    uint16_t& previous(uint16_t mcb) { return previous_[mcb - first_]; }
    uint16_t previous_of(uint16_t mcb) const { return previous_[mcb - first_]; }
    void add_free(uint16_t mcb, uint16_t size);
    void remove_free(uint16_t mcb, uint16_t size);
    // Makes `mcb` a block of `size` with `mark`, owned or free, and keeps
    // the index of it and of the block after it.
    void place(uint16_t mcb, uint8_t mark, uint16_t owner, uint16_t size);
    // Joins the free block at `mcb` with a free block after it.
    void join_next(uint16_t mcb);

    Memory& memory_;
    uint16_t first_ = 0, end_ = 0;
    std::vector<uint16_t> previous_;      // by control block - first_: the one before (first_: none)
    std::set<uint16_t> free_;             // control blocks of the free blocks
    std::multiset<uint16_t> free_sizes_;  // their sizes
};

}  // namespace vrx::machine
