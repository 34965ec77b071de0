// The far heap: one DOS memory block per allocation, with a small header.
#include "platform/far_heap.h"

#include <algorithm>

namespace vrx::machine {

namespace {

// Each allocation takes whole paragraphs from the arena, stamps a header at offset 0 and gives out
// the address just past it. Later calls trust a pointer only after is_heap_block has found that
// header again. The counters and sites_ change together with the blocks, so allocate, free and
// reallocate must each keep them in step.
constexpr uint8_t signature0 = 'F', signature1 = 'H';

// Adds the header and rounds up: 100 bytes give (100 + 8 + 15) / 16 = 7 paragraphs, and 0 bytes
// still take one.
uint16_t paragraphs_for(uint32_t bytes) {
    return uint16_t((bytes + FarHeap::header_size + 15) / 16);
}

}  // namespace

FarPtr FarHeap::allocate(uint32_t bytes, Site at) {
    if (bytes > max_block) return {};
    // Zero refuses, a positive count is used up by one per attempt, and a negative count leaves
    // injection off.
    if (fail_after_ == 0) return {};
    if (fail_after_ > 0) --fail_after_;
    ArenaResult block = arena_.allocate(paragraphs_for(bytes));
    if (block.error != 0) return {};
    FarPtr header{0, block.segment};
    memory_.write8(header, signature0);
    memory_.write8(header.plus(1), signature1);
    memory_.write32(header.plus(2), bytes);
    memory_.write16(header.plus(6), 0);
    bytes_in_use_ += bytes;
    ++blocks_in_use_;
    sites_.insert_or_assign(block.segment, at);
    return FarPtr{header_size, block.segment};
}

FarPtr FarHeap::allocate_zeroed(uint32_t bytes, Site at) {
    FarPtr p = allocate(bytes, at);
    if (!p.is_null()) memory_.fill(p, bytes, 0);
    return p;
}

bool FarHeap::is_heap_block(FarPtr block) const {
    if (block.offset != header_size || block.segment == 0) return false;
    FarPtr header{0, block.segment};
    return memory_.read8(header) == signature0 && memory_.read8(header.plus(1)) == signature1 &&
           memory_.read32(header.plus(2)) <= max_block;
}

uint32_t FarHeap::size_of(FarPtr block) const {
    return is_heap_block(block) ? memory_.read32(FarPtr{2, block.segment}) : 0;
}

bool FarHeap::free(FarPtr block) {
    if (!is_heap_block(block)) return false;
    // Read before the signature is cleared, because size_of gives 0 without it.
    uint32_t bytes = size_of(block);
    memory_.write16(FarPtr{0, block.segment}, 0);  // a second free of the same block is refused
    if (arena_.free(block.segment) != 0) return false;
    bytes_in_use_ -= bytes;
    --blocks_in_use_;
    sites_.erase(block.segment);
    return true;
}

FarPtr FarHeap::reallocate(FarPtr block, uint32_t bytes, Site at) {
    if (block.is_null()) return allocate(bytes, at);
    if (!is_heap_block(block) || bytes > max_block) return {};
    uint32_t old_bytes = size_of(block);
    ArenaResult in_place = arena_.resize(block.segment, paragraphs_for(bytes));
    if (in_place.error == 0) {
        memory_.write32(FarPtr{2, block.segment}, bytes);
        bytes_in_use_ = bytes_in_use_ - old_bytes + bytes;
        sites_.insert_or_assign(block.segment, at);
        return block;
    }
    // The old block stays allocated until the copy is done, so a failed move loses nothing, but
    // both blocks must fit at once.
    FarPtr moved = allocate(bytes, at);
    if (moved.is_null()) return {};
    memory_.copy(moved, block, std::min(old_bytes, bytes));
    free(block);
    return moved;
}

std::vector<FarHeapBlock> FarHeap::blocks() const {
    std::vector<FarHeapBlock> in_use;
    for (const auto& [segment, at] : sites_) {
        FarPtr block{header_size, segment};
        in_use.push_back(FarHeapBlock{block, size_of(block), at});
    }
    return in_use;
}

uint32_t FarHeap::largest_free() const {
    if (fail_after_ == 0) return 0;
    uint32_t paragraphs = arena_.largest_free();
    uint32_t bytes = paragraphs * 16;
    // With no free paragraph the unsigned subtraction below would wrap; one free paragraph gives
    // 16 - 8 = 8 bytes.
    if (bytes <= header_size) return 0;
    return std::min(bytes - header_size, max_block);
}

}  // namespace vrx::machine
