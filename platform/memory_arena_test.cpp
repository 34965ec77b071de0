// DOS memory blocks: allocation, freeing, resizing and the control blocks.
#include "platform/memory_arena.h"

#include <gtest/gtest.h>

#include <memory>

namespace vrx::machine {
namespace {

class Arena : public ::testing::Test {
protected:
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
    EXPECT_EQ(b.largest, 0xFFF - 0x801);
    ASSERT_EQ(arena.free(a.segment), 0);
    EXPECT_EQ(arena.largest_free(), all);
    EXPECT_EQ(arena.paragraphs_in_use(), 0u);
}

TEST_F(Arena, FreedNeighboursMergeWhicheverIsFreedFirst) {
    ArenaResult a = arena.allocate(0x100), b = arena.allocate(0x100), c = arena.allocate(0x100);
    ASSERT_EQ(arena.free(b.segment), 0);
    ASSERT_EQ(arena.free(a.segment), 0);
    EXPECT_EQ(arena.largest_free(), 0xFFF - 0x303);  // a and b joined, c holds the middle
    ASSERT_EQ(arena.free(c.segment), 0);
    EXPECT_EQ(arena.largest_free(), 0xFFF);
}

TEST_F(Arena, FreeingSomethingThatIsNoBlockIsRefused) {
    ArenaResult a = arena.allocate(0x10);
    EXPECT_EQ(arena.free(uint16_t(a.segment + 1)), 9);
    EXPECT_EQ(arena.free(a.segment), 0);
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
    EXPECT_EQ(arena.paragraphs_in_use(), 0x30u);
    (void)b;
}

TEST_F(Arena, TrampledControlBlockIsReportedNotFollowed) {
    ArenaResult a = arena.allocate(0x10);
    memory->write8(FarPtr{0, uint16_t(a.segment - 1)}, 0x00);
    EXPECT_FALSE(arena.valid());
    EXPECT_EQ(arena.allocate(1).error, 7);
}

}  // namespace
}  // namespace vrx::machine
