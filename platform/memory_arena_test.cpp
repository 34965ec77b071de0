// DOS memory blocks: allocation, freeing, resizing and the control blocks.
#include "platform/memory_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace vrx::machine {
namespace {

class Arena : public ::testing::Test {
protected:
    // Declared before the arena, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    std::unique_ptr<Memory> memory = std::make_unique<Memory>();
    MemoryArena arena{*memory};
    void SetUp() override { arena.reset(0x2000, 0x3000); }  // 0xFFF paragraphs free
};

TEST_F(Arena, ControlBlocksAreLaidOutAsDosKeepsThem) {
    ArenaResult a = arena.allocate(0x10);
    ASSERT_EQ(a.error, 0);
    EXPECT_EQ(a.segment, 0x2001);
    EXPECT_EQ(memory->read8(FarPtr{0, 0x2000}), 'M');
    EXPECT_EQ(memory->read16(FarPtr{3, 0x2000}), 0x10);
    EXPECT_NE(memory->read16(FarPtr{1, 0x2000}), 0);  // owned
    // The block's 0x10 paragraphs start at 0x2001, so the next control block sits at 0x2001 + 0x10
    // = 0x2011.
    EXPECT_EQ(memory->read8(FarPtr{0, 0x2011}), 'Z');  // the free rest
    EXPECT_EQ(memory->read16(FarPtr{1, 0x2011}), 0);
    EXPECT_TRUE(arena.valid());
}

TEST_F(Arena, ExhaustionReportsTheLargestBlockAndFreeingBringsItBack) {
    uint16_t all = arena.largest_free();
    EXPECT_EQ(all, 0xFFF);
    ArenaResult a = arena.allocate(0x800);
    ArenaResult b = arena.allocate(0x800);
    EXPECT_EQ(b.error, 8);
    // The first block costs 0x800 paragraphs plus its control block. That leaves 0x7FE, just too
    // little for the second request.
    EXPECT_EQ(b.largest, 0xFFF - 0x801);
    ASSERT_EQ(arena.free(a.segment), 0);
    EXPECT_EQ(arena.largest_free(), all);
    EXPECT_EQ(arena.paragraphs_in_use(), 0u);
}

TEST_F(Arena, FreedNeighboursMergeWhicheverIsFreedFirst) {
    ArenaResult a = arena.allocate(0x100), b = arena.allocate(0x100), c = arena.allocate(0x100);
    ASSERT_EQ(arena.free(b.segment), 0);
    ASSERT_EQ(arena.free(a.segment), 0);
    // Three blocks with their control blocks take 0x303 paragraphs. The largest free block is the
    // tail of 0xCFC, as a and b together make only 0x201.
    EXPECT_EQ(arena.largest_free(), 0xFFF - 0x303);  // a and b joined, c holds the middle
    ASSERT_EQ(arena.free(c.segment), 0);
    EXPECT_EQ(arena.largest_free(), 0xFFF);
}

TEST_F(Arena, FreeingSomethingThatIsNoBlockIsRefused) {
    ArenaResult a = arena.allocate(0x10);
    // One segment further on lies inside the block, where the index records no control block.
    EXPECT_EQ(arena.free(uint16_t(a.segment + 1)), 9);
    EXPECT_EQ(arena.free(a.segment), 0);
    // The block is the arena's first, so its control block survives the merge with the tail. The
    // second free finds it with owner 0.
    EXPECT_EQ(arena.free(a.segment), 9);  // twice
}

TEST_F(Arena, ResizeGrowsIntoAFreeNeighbourAndShrinksInPlace) {
    ArenaResult a = arena.allocate(0x10);
    ArenaResult grown = arena.resize(a.segment, 0x400);
    ASSERT_EQ(grown.error, 0);
    EXPECT_EQ(grown.segment, a.segment);
    ArenaResult b = arena.allocate(0x10);
    EXPECT_EQ(arena.resize(a.segment, 0x1000).error, 8);  // b is in the way
    EXPECT_EQ(arena.resize(a.segment, 0x20).error, 0);
    EXPECT_TRUE(arena.valid());
    // The 0x20 paragraphs of a plus the 0x10 of b; their control blocks are not included.
    EXPECT_EQ(arena.paragraphs_in_use(), 0x30u);
    (void)b;
}

TEST_F(Arena, TrampledControlBlockIsReportedNotFollowed) {
    ArenaResult a = arena.allocate(0x10);
    memory->write8(FarPtr{0, uint16_t(a.segment - 1)}, 0x00);
    EXPECT_FALSE(arena.valid());
    // The free block at 0x2011 is itself unharmed. The error comes from checking its predecessor,
    // whose mark was overwritten.
    EXPECT_EQ(arena.allocate(1).error, 7);
}

// What the chain in emulated memory says, walked block by block.
struct Walked {
    uint16_t largest_free = 0;
    bool adjacent_free = false;  // two free blocks side by side: a merge was missed
    bool ends_right = false;
};
// Reads the bytes directly and uses none of the arena's index, so the two can be compared. Each
// step moves on by at least one paragraph, so the loop ends even on a damaged chain.
Walked walk_chain(const Memory& m, uint16_t first, uint16_t end) {
    Walked w;
    bool last_free = false;
    for (uint32_t seg = first; seg < end;) {
        uint8_t mark = m.read8(FarPtr{0, uint16_t(seg)});
        bool free = m.read16(FarPtr{1, uint16_t(seg)}) == 0;
        uint16_t size = m.read16(FarPtr{3, uint16_t(seg)});
        if (free && size > w.largest_free) w.largest_free = size;
        w.adjacent_free = w.adjacent_free || (free && last_free);
        last_free = free;
        seg += 1 + size;
        if (mark == 'Z') {
            // A last block that is too short or too long, or a chain that runs out without a 'Z',
            // leaves ends_right false.
            w.ends_right = seg == end;
            break;
        }
    }
    return w;
}

// Random allocations, frees and resizes: after each, the chain in memory
// is whole, every free block has joined its free neighbours, and the
// largest free block is what a walk finds.
TEST_F(Arena, TheChainInMemoryStaysWholeAndMergedWhateverTheOrder) {
    // The fixed seed repeats the same sequence on each run, so the step number in a failure
    // message can be reproduced.
    std::mt19937 random(17);
    std::vector<uint16_t> held;
    for (int step = 0; step < 3000; ++step) {
        int what = int(random() % 3);
        if (what == 0 || held.empty()) {
            // Sizes run from 0 to 39, so blocks of no paragraphs, which consist of a control block
            // alone, are covered too.
            ArenaResult r = arena.allocate(uint16_t(random() % 40));
            if (r.error == 0) held.push_back(r.segment);
            else EXPECT_EQ(r.largest, arena.largest_free());
        } else if (what == 1) {
            size_t i = random() % held.size();
            ASSERT_EQ(arena.free(held[i]), 0);
            held.erase(held.begin() + long(i));
        } else {
            // Resizing keeps the segment whether it succeeds or fails with 8, so held needs no
            // update. A 7 or 9 would mean that the index and the chain had drifted apart.
            ArenaResult r = arena.resize(held[random() % held.size()], uint16_t(random() % 60));
            EXPECT_TRUE(r.error == 0 || r.error == 8);
        }
        Walked w = walk_chain(*memory, 0x2000, 0x3000);
        ASSERT_TRUE(w.ends_right) << "step " << step;
        ASSERT_FALSE(w.adjacent_free) << "step " << step;
        ASSERT_EQ(arena.largest_free(), w.largest_free) << "step " << step;
    }
    // With everything returned, the merges must have rebuilt the single block that SetUp laid out.
    for (uint16_t segment : held) ASSERT_EQ(arena.free(segment), 0);
    EXPECT_EQ(arena.largest_free(), 0xFFF);
    EXPECT_TRUE(arena.valid());
}

TEST_F(Arena, ATrampledNeighbourStopsAFreeAndAResize) {
    ArenaResult a = arena.allocate(0x10), b = arena.allocate(0x10);
    // From 0x2000 a size of 0x11 leads to 0x2012, while b's control block is at 0x2011. Block b is
    // untouched, yet both calls on it must fail because its predecessor no longer checks out.
    memory->write16(FarPtr{3, uint16_t(a.segment - 1)}, 0x11);  // a's size no longer leads to b
    EXPECT_EQ(arena.free(b.segment), 7);
    EXPECT_EQ(arena.resize(b.segment, 4).error, 7);
}

}  // namespace
}  // namespace vrx::machine
