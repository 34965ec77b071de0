// The far heap: allocation over DOS blocks, exhaustion and giving back.
#include "platform/far_heap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vrx::machine {
namespace {

// Runs a real heap over a small arena of 0x400 paragraphs, so that a test can fill it within a few
// allocations. The tests check the counters, the refusals and the contents through the heap's
// public calls, and read block contents straight from memory. The heap is built from the memory
// and the arena, so it is declared after both.
class Heap : public ::testing::Test {
protected:
    std::unique_ptr<Memory> memory = std::make_unique<Memory>();
    MemoryArena arena{*memory};
    FarHeap heap{*memory, arena};
    void SetUp() override { arena.reset(0x2000, 0x2400); }  // 16 KiB
};

TEST_F(Heap, BlocksStartAtOffsetEightAndCountTheirBytes) {
    FarPtr p = heap.allocate(100);
    ASSERT_FALSE(p.is_null());
    EXPECT_EQ(p.offset, FarHeap::header_size);
    EXPECT_EQ(heap.size_of(p), 100u);
    EXPECT_EQ(heap.bytes_in_use(), 100u);
    EXPECT_TRUE(heap.free(p));
    EXPECT_EQ(heap.bytes_in_use(), 0u);
    EXPECT_EQ(heap.blocks_in_use(), 0u);
}

TEST_F(Heap, ExhaustionReturnsNullAndFreeingBringsTheLargestBlockBack) {
    uint32_t largest = heap.largest_free();
    ASSERT_GT(largest, 15000u);
    std::vector<FarPtr> blocks;
    // Each 1000-byte request takes 63 paragraphs (1008 bytes), so at most 16 fit before null ends
    // the loop.
    for (;;) {
        FarPtr p = heap.allocate(1000);
        if (p.is_null()) break;
        blocks.push_back(p);
    }
    EXPECT_LT(heap.largest_free(), 1000u);
    EXPECT_TRUE(heap.allocate(largest).is_null());
    for (FarPtr p : blocks) ASSERT_TRUE(heap.free(p));
    // Holds only if the arena joins neighbouring free blocks again; separate pieces would stay
    // near 1000 bytes.
    EXPECT_EQ(heap.largest_free(), largest);
    EXPECT_FALSE(heap.allocate(largest).is_null());
}

TEST_F(Heap, LargestFreeIsExactlyWhatCanBeAllocated) {
    uint32_t largest = heap.largest_free();
    EXPECT_TRUE(heap.allocate(largest + 1).is_null());
    EXPECT_FALSE(heap.allocate(largest).is_null());
}

TEST_F(Heap, PointersNotFromTheHeapAreRefused) {
    FarPtr p = heap.allocate(10);
    EXPECT_FALSE(heap.free(FarPtr{0, p.segment}));
    // The offset is right, but the segment lies below the arena's start, so the refusal rests on
    // the missing signature.
    EXPECT_FALSE(heap.free(FarPtr{8, 0x1000}));
    EXPECT_TRUE(heap.free(p));
    EXPECT_FALSE(heap.free(p));  // a second free
    EXPECT_EQ(heap.blocks_in_use(), 0u);
}

TEST_F(Heap, ReallocateKeepsTheContents) {
    FarPtr p = heap.allocate(4);
    memory->write_string(p, "abc");
    FarPtr in_the_way = heap.allocate(4);
    FarPtr q = heap.reallocate(p, 5000);
    ASSERT_FALSE(q.is_null());
    EXPECT_EQ(memory->read_string(q), "abc");
    EXPECT_EQ(heap.bytes_in_use(), 5004u);
    // 60000 is below max_block, so it is the 16 KiB arena that refuses.
    EXPECT_TRUE(heap.reallocate(q, 60000).is_null());
    EXPECT_EQ(memory->read_string(q), "abc");  // the old block is intact
    (void)in_the_way;
}

TEST_F(Heap, InjectedFailureHitsTheChosenAllocation) {
    heap.fail_after(2);
    EXPECT_FALSE(heap.allocate(1).is_null());
    EXPECT_FALSE(heap.allocate(1).is_null());
    EXPECT_TRUE(heap.allocate(1).is_null());
    EXPECT_TRUE(heap.allocate(1).is_null());
    heap.fail_after(-1);
    EXPECT_FALSE(heap.allocate(1).is_null());
}

}  // namespace
}  // namespace vrx::machine
