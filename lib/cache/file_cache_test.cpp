// The resident file cache: shared reads, names, eviction by age, memory
// accounting, paths, the reserved block and the refusals.
#include "lib/cache/file_cache.h"
#include "lib/utilities/utilities_context.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/joined.h"

#include "lib/core/far_memory.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/test_machine.h"

namespace vrx {
namespace {

// Drives the cache on a test machine: files are written to its drive C, requested through the
// cache calls, and the results checked in the context's table, the byte total and the heap.
// Eviction is reached in several ways: by filling all 20 slots, by making an allocation fail, by
// asking for make_room directly, and, in the small arena fixture built on this one, by running out
// of memory. Stamps and slot numbers follow from the order of the requests, so the order of the
// calls within a test is part of what it checks.
class FileCacheTest : public ::testing::Test {
protected:
    explicit FileCacheTest(test::TestMachineOptions options = {}) : tm(options), ctx(tm.machine()) {}

    // Copies far memory byte by byte into a host string, so that file contents can be compared in
    // one expectation.
    std::string contents(machine::FarPtr data, size_t size) {
        std::string out(size, '\0');
        for (size_t i = 0; i < size; ++i) out[i] = char(tm->memory.read8(data.plus(uint16_t(i))));
        return out;
    }
    void write_file(std::string_view name, size_t size, char fill = 'x') {
        tm.write_host_file("C", name, std::string(size, fill));
    }

    // The order of these members matters: ctx is built from tm's machine and balance from both,
    // and members are constructed in the order they are declared.
    test::TestMachine tm;
    Context ctx;
    test::ContextBalance balance{tm, ctx};  // the cached files are the context's to keep
};

TEST_F(FileCacheTest, TwoOwnersShareOneReadAndTheLastReleaseFreesIt) {
    tm.write_host_file("C", "font.fnt", "first text");
    // Taken before the first load, so that the last expectation shows the file's block went back
    // to the heap.
    const uint32_t blocks_before = tm->heap.blocks_in_use();
    machine::FarPtr for_two, for_five;
    ASSERT_EQ(cache_acquire(ctx, 2, "font.fnt", for_two), 0);
    tm.write_host_file("C", "font.fnt", "other text");  // a second read would see this
    ASSERT_EQ(cache_acquire(ctx, 5, "font.fnt", for_five), 0);
    EXPECT_EQ(for_two, for_five);
    EXPECT_EQ(contents(for_five, 10), "first text");
    EXPECT_EQ(ctx.file_cache.count, 1);
    // Bits 2 and 5 make 36. Releasing owner 2 leaves 32, and the entry goes once owner 5's bit is
    // cleared too.
    EXPECT_EQ(uint16_t(ctx.file_cache.entries[0].owners), (1 << 2) | (1 << 5));

    cache_release_owner(ctx, 2);
    ASSERT_EQ(ctx.file_cache.count, 1);
    EXPECT_EQ(uint16_t(ctx.file_cache.entries[0].owners), 1 << 5);
    cache_release_owner(ctx, 5);
    EXPECT_EQ(ctx.file_cache.count, 0);
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, 0u);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks_before);
}

TEST_F(FileCacheTest, NamesAreComparedInLowerCase) {
    write_file("font.fnt", 40);
    ASSERT_EQ(cache_load(ctx, "font.fnt", cache_flag::owned), 0);
    machine::FarPtr data;
    ASSERT_EQ(cache_acquire(ctx, 3, "FONT.FNT", data), 0);
    EXPECT_EQ(ctx.file_cache.count, 1);
    EXPECT_EQ(data, ctx.file_cache.entries[0].data());
    EXPECT_STREQ(ctx.file_cache.entries[0].name, "font.fnt");
    // cache_load requests on behalf of owner 0, so the word is 1 + 8 = 9 after owner 3 joins.
    EXPECT_EQ(uint16_t(ctx.file_cache.entries[0].owners), (1 << 0) | (1 << 3));
}

TEST_F(FileCacheTest, ATwentyFirstFileEvictsTheOldestRequest) {
    for (int i = 0; i < 21; ++i) write_file(test::joined("f", std::to_string(i), ".dat"), 50);
    // These loads take stamps 0 to 19 and the repeated request for f0 takes 20, which leaves f1
    // with the lowest stamp, 1.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(cache_load(ctx, test::joined("f", std::to_string(i), ".dat"), 1), 0);
    ASSERT_EQ(cache_load(ctx, "f0.dat", 1), 0);  // f0 asked for again: f1 is now the oldest
    ASSERT_EQ(cache_load(ctx, "f20.dat", 1), 0);
    EXPECT_EQ(ctx.file_cache.count, 20);
    EXPECT_EQ(cache_find(ctx, "f1.dat"), -1);
    EXPECT_GE(cache_find(ctx, "f0.dat"), 0);
    // Removing f1 leaves 19 entries in slots 0 to 18, so the new file is appended at 19.
    EXPECT_EQ(cache_find(ctx, "f20.dat"), 19);  // packed from 0, the newest at the end
    // 50 + 9 = 59, rounded down to 56, so twenty entries count 1120 bytes.
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, 20u * cache_rounded_size(50));
}

TEST_F(FileCacheTest, EachEntryCountsItsSizePlusNineRoundedDownToEight) {
    struct Case { uint16_t size; uint32_t counted; };
    // 7 and 8 both count 16, from 16 and 17 before rounding. The empty file still costs 8, and its
    // load succeeds only if the heap gives a block that is not null for 0 bytes.
    for (Case c : {Case{100, 104}, Case{7, 16}, Case{0, 8}, Case{8, 16}}) {
        SCOPED_TRACE(c.size);
        cache_control(ctx, cache_operation::reset, 0);
        write_file("sized.dat", c.size);
        ASSERT_EQ(cache_load(ctx, "sized.dat", 1), 0);
        EXPECT_EQ(ctx.file_cache.file_cache_bytes, c.counted);
        cache_unload(ctx, "sized.dat");
        EXPECT_EQ(ctx.file_cache.file_cache_bytes, 0u);
    }
}

TEST_F(FileCacheTest, PathsTakeTheCacheDirectoryAndExtension) {
    struct Case { std::string directory, extension, name, path; };
    // In order: a missing backslash is added; an existing one is not doubled and the base is cut
    // to 8; a bare drive keeps its colon without a backslash; with nothing set, the name is cut to
    // 12; and 63 characters exceed the directory limit of 62 by one, so the directory is left out.
    const Case cases[] = {
        {"c:\\fonts", "fnt", "times.dat", "c:\\fonts\\times.fnt"},
        {"c:\\fonts\\", "fnt", "helvetica1.x", "c:\\fonts\\helvetic.fnt"},
        {"a:", "", "times.dat", "a:times.dat"},
        {"", "", "abcdefghijklmnop", "abcdefghijkl"},
        {std::string(63, 'd'), "fnt", "times", "times.fnt"},  // too long to be a directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.file_cache.file_cache_directory = c.directory;
        ctx.file_cache.file_cache_extension = c.extension;
        EXPECT_EQ(build_cache_path(ctx, c.name), c.path);
    }
}

TEST_F(FileCacheTest, ANameIsReadFromTheCacheDirectoryWithTheCacheExtension) {
    tm.write_host_file("C", "fonts/times.fnt", "serif");
    // This file would be read if the directory and extension were ignored. Both texts are 5 bytes
    // long, so it is the contents that tell them apart, not the size.
    tm.write_host_file("C", "times.dat", "wrong");
    ctx.file_cache.file_cache_directory = "c:\\fonts";
    ctx.file_cache.file_cache_extension = "fnt";
    machine::FarPtr data;
    ASSERT_EQ(cache_acquire(ctx, 1, "times.dat", data), 0);
    EXPECT_EQ(contents(data, 5), "serif");
    uint16_t size = 0;
    // The entry is kept under the requested name, times.dat, not under times.fnt, so this request
    // is answered from the table without going to disk.
    EXPECT_EQ(cache_file_size(ctx, "TIMES.DAT", size), 0);
    EXPECT_EQ(size, 5);
}

TEST_F(FileCacheTest, MissingAndOversizedFilesAreRefusedWithoutAnEntry) {
    write_file("big.dat", 70000);
    // 65536 is the first length that no longer fits a 16-bit size; top.dat below, one byte
    // shorter, is the largest accepted.
    write_file("edge.dat", 65536);
    for (std::string name : {"missing.dat", "big.dat", "edge.dat"}) {
        SCOPED_TRACE(name);
        machine::FarPtr data;
        EXPECT_EQ(cache_acquire(ctx, 1, name, data), cache_error::unreadable);
        EXPECT_EQ(ctx.file_cache.count, 0);
        EXPECT_EQ(ctx.file_cache.file_cache_bytes, 0u);
        // Starts at a value other than 0, so the 0 expected below must have been written by the
        // call.
        uint16_t size = 99;
        EXPECT_EQ(cache_file_size(ctx, name, size), cache_error::unreadable);
        EXPECT_EQ(size, 0);
    }
    write_file("top.dat", 65535);
    uint16_t size = 0;
    EXPECT_EQ(cache_file_size(ctx, "top.dat", size), 0);
    EXPECT_EQ(size, 65535);
}

TEST_F(FileCacheTest, AFailedAllocationAfterMakingRoomAddsNoEntry) {
    write_file("one.dat", 30);
    write_file("two.dat", 30);
    ASSERT_EQ(cache_load(ctx, "one.dat", 1), 0);
    tm->heap.fail_after(0);
    EXPECT_EQ(cache_load(ctx, "two.dat", 1), cache_error::no_room);
    tm->heap.fail_after(-1);
    EXPECT_EQ(cache_find(ctx, "two.dat"), -1);
    // An empty table shows that the load went through make_room: a failure on the direct path to a
    // new entry would have left one.dat in place.
    EXPECT_EQ(ctx.file_cache.count, 0);  // one.dat was evicted on the way
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, 0u);
}

TEST_F(FileCacheTest, ResetEmptiesTheTableAndTheCounters) {
    write_file("one.dat", 30);
    ASSERT_EQ(cache_reserve_slot(ctx, 64), 0);
    // 30 bytes fit the 64-byte reserved block, so this load allocates nothing and the cache holds
    // one block, not two.
    ASSERT_EQ(cache_load(ctx, "one.dat", 1), 0);
    const uint32_t blocks = tm->heap.blocks_in_use();
    EXPECT_EQ(cache_control(ctx, cache_operation::reset, 0), 0);
    EXPECT_EQ(ctx.file_cache.count, 0);
    EXPECT_EQ(ctx.file_cache.stamp_counter, 0);
    EXPECT_EQ(ctx.file_cache.reserved_slot_size, 0);
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, 0u);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks - 1);  // the reserved block with one.dat in it
}

TEST_F(FileCacheTest, TheReservedBlockTakesTheNextFileThatFits) {
    write_file("small.dat", 100, 'a');
    write_file("other.dat", 120, 'b');
    write_file("large.dat", 300, 'c');
    ASSERT_EQ(cache_reserve_slot(ctx, 200), 0);
    const machine::FarPtr block = ctx.file_cache.entries[0].data();
    machine::FarPtr data;
    ASSERT_EQ(cache_acquire(ctx, 4, "small.dat", data), 0);
    EXPECT_EQ(data, block);
    EXPECT_EQ(ctx.file_cache.count, 1);
    // The block counts its full 200 bytes, whatever the size of the file in it.
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, 200u);
    EXPECT_EQ(uint16_t(ctx.file_cache.entries[0].flags), cache_flag::reserved | cache_flag::owned);

    cache_release_owner(ctx, 4);  // released, the block stays as reserved and free
    ASSERT_EQ(ctx.file_cache.count, 1);
    EXPECT_EQ(uint16_t(ctx.file_cache.entries[0].flags), cache_flag::reserved);
    // After the release the flags are reserved alone again, so a file of 120 bytes may take the
    // same 200-byte block.
    ASSERT_EQ(cache_acquire(ctx, 4, "other.dat", data), 0);
    EXPECT_EQ(data, block);
    EXPECT_EQ(contents(data, 3), "bbb");
    ASSERT_EQ(cache_acquire(ctx, 4, "large.dat", data), 0);  // too large: an entry of its own
    EXPECT_NE(data, block);
    EXPECT_EQ(ctx.file_cache.count, 2);
    // 300 + 9 = 309, rounded down to 304, which with the block's 200 makes 504.
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, 200u + cache_rounded_size(300));

    // Unloading by name gives up the reserved block along with its file, where releasing the owner
    // kept it: 504 less 200 leaves 304.
    cache_unload(ctx, "other.dat");
    EXPECT_EQ(ctx.file_cache.count, 1);
    EXPECT_EQ(ctx.file_cache.file_cache_bytes, uint32_t(cache_rounded_size(300)));
}

// A file as large as the reserved block still goes in it; one byte more
// takes an entry of its own.
TEST_F(FileCacheTest, AFileOfTheReservedBlocksSizeGoesInIt) {
    struct Case { uint16_t size; bool in_block; };
    for (Case c : {Case{200, true}, Case{201, false}}) {
        SCOPED_TRACE(c.size);
        cache_control(ctx, cache_operation::reset, 0);
        ASSERT_EQ(cache_reserve_slot(ctx, 200), 0);
        const machine::FarPtr block = ctx.file_cache.entries[0].data();
        write_file("edge.dat", c.size, 'e');
        machine::FarPtr data;
        ASSERT_EQ(cache_acquire(ctx, 1, "edge.dat", data), 0);
        EXPECT_EQ(data == block, c.in_block);
        EXPECT_EQ(ctx.file_cache.count, c.in_block ? 1 : 2);
        EXPECT_EQ(ctx.file_cache.file_cache_bytes, 200u + (c.in_block ? 0u : cache_rounded_size(c.size)));
        EXPECT_EQ(contents(data, c.size), std::string(c.size, 'e'));
    }
}

// The reserved block holds the oldest request and the table is full: a
// file that fits in the block is read into it (its old file goes, every
// other entry stays); one byte too large, the block is passed over and the
// oldest of the others makes the room.
TEST_F(FileCacheTest, AFullTableEmptiesTheReservedBlockForAFileThatFitsIt) {
    struct Case { uint16_t size; bool in_block; };
    constexpr int slots = int(file_cache_slots);
    for (int i = 1; i < slots; ++i) write_file(test::joined("f", std::to_string(i), ".dat"), 30);
    write_file("held.dat", 100, 'h');
    for (Case c : {Case{200, true}, Case{201, false}}) {
        SCOPED_TRACE(c.size);
        cache_control(ctx, cache_operation::reset, 0);
        ASSERT_EQ(cache_reserve_slot(ctx, 200), 0);
        const machine::FarPtr block = ctx.file_cache.entries[0].data();
        ASSERT_EQ(cache_load(ctx, "held.dat", 1), 0);
        for (int i = 1; i < slots; ++i)
            ASSERT_EQ(cache_load(ctx, test::joined("f", std::to_string(i), ".dat"), 1), 0);
        ASSERT_EQ(ctx.file_cache.count, file_cache_slots);
        write_file("new.dat", c.size, 'n');

        machine::FarPtr data;
        ASSERT_EQ(cache_acquire(ctx, 2, "new.dat", data), 0);
        EXPECT_EQ(data == block, c.in_block);
        EXPECT_EQ(contents(data, c.size), std::string(c.size, 'n'));
        EXPECT_EQ(ctx.file_cache.count, file_cache_slots);
        EXPECT_EQ(cache_find(ctx, "held.dat") == 0, !c.in_block);
        EXPECT_EQ(cache_find(ctx, "f1.dat") >= 0, c.in_block);
        for (int i = 2; i < slots; ++i)
            EXPECT_GE(cache_find(ctx, test::joined("f", std::to_string(i), ".dat")), 0) << i;
        EXPECT_EQ(ctx.file_cache.file_cache_bytes,
                  200u + (c.in_block ? 19u * cache_rounded_size(30)
                                     : 18u * cache_rounded_size(30) + cache_rounded_size(c.size)));
    }
}

// A program's call to make room (the public form) never empties the
// reserved block, however small the room asked for: it is passed over and
// the next oldest request goes.
TEST_F(FileCacheTest, AProgramsCallToMakeRoomPassesOverTheReservedBlock) {
    write_file("held.dat", 100, 'h');
    write_file("newer.dat", 50);
    for (uint16_t room : {uint16_t(1), uint16_t(100), uint16_t(200), uint16_t(201)}) {
        SCOPED_TRACE(room);
        cache_control(ctx, cache_operation::reset, 0);
        ASSERT_EQ(cache_reserve_slot(ctx, 200), 0);
        ASSERT_EQ(cache_load(ctx, "held.dat", 1), 0);
        ASSERT_EQ(cache_load(ctx, "newer.dat", 1), 0);
        EXPECT_EQ(cache_control(ctx, cache_operation::make_room, room), 0);
        EXPECT_EQ(cache_find(ctx, "held.dat"), 0);
        EXPECT_EQ(uint16_t(ctx.file_cache.entries[0].flags), cache_flag::reserved | cache_flag::owned);
        EXPECT_EQ(cache_find(ctx, "newer.dat"), -1);
        EXPECT_EQ(ctx.file_cache.count, 1);
        EXPECT_EQ(ctx.file_cache.file_cache_bytes, 200u);
    }
}

// A small arena: 16 KiB of far memory, room for three files of 4,500 bytes.
class SmallArenaCacheTest : public FileCacheTest {
protected:
    // Three files take 13,500 of the 16,384 bytes and leave at most 2,884, too little for a
    // fourth.
    SmallArenaCacheTest() : FileCacheTest(test::TestMachineOptions{"", 16, ""}) {}
};

TEST_F(SmallArenaCacheTest, RunningOutOfMemoryEvictsTheOldestButNeverTheKeptOnes) {
    for (const char* name : {"keep.dat", "a.dat", "b.dat", "c.dat"}) write_file(name, 4500, name[0]);
    ASSERT_EQ(cache_load(ctx, "keep.dat", cache_flag::never_evicted), 0);
    ASSERT_EQ(cache_load(ctx, "b.dat", 1), 0);
    ASSERT_EQ(cache_load(ctx, "a.dat", 1), 0);
    // A hit does not change flags, so keep.dat stays never_evicted although this request passes 1.
    // With b.dat asked for again next, the stamps are keep.dat 3, b.dat 4 and a.dat 2.
    ASSERT_EQ(cache_load(ctx, "keep.dat", 1), 0);  // asked for again: keep.dat is the newest, yet
    ASSERT_EQ(cache_load(ctx, "b.dat", 1), 0);     // a.dat is the oldest request that may go
    ASSERT_EQ(cache_load(ctx, "c.dat", 1), 0);     // no room for a fourth

    EXPECT_EQ(cache_find(ctx, "a.dat"), -1);
    EXPECT_GE(cache_find(ctx, "keep.dat"), 0);
    EXPECT_GE(cache_find(ctx, "b.dat"), 0);
    EXPECT_GE(cache_find(ctx, "c.dat"), 0);
    EXPECT_EQ(ctx.file_cache.count, 3);

    // With only the kept entry left to evict, there is no room.
    write_file("huge.dat", 14000);
    // keep.dat holds 4,500 bytes, so at most 11,884 can be freed for these 14,000.
    EXPECT_EQ(cache_load(ctx, "huge.dat", 1), cache_error::no_room);
    EXPECT_GE(cache_find(ctx, "keep.dat"), 0);
    EXPECT_EQ(cache_find(ctx, "huge.dat"), -1);
    // The result is a 16-bit word, in which -300 reads as 65236.
    EXPECT_EQ(cache_control(ctx, cache_operation::make_room, 100), uint16_t(-300));
}

// A file is given a new entry only when its size is below the free
// memory; at the free memory itself, room is made first.
TEST_F(SmallArenaCacheTest, AFileAsLargeAsTheFreeMemoryMakesRoomFirst) {
    write_file("old.dat", 1000);
    struct Case { int below_free; bool old_stays; };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.below_free);
        cache_control(ctx, cache_operation::reset, 0);
        ASSERT_EQ(cache_load(ctx, "old.dat", 1), 0);
        const uint16_t free = cache_free_memory(ctx);
        ASSERT_GT(free, 4000);
        write_file("big.dat", size_t(free - c.below_free));
        ASSERT_EQ(cache_load(ctx, "big.dat", 1), 0);
        EXPECT_EQ(cache_find(ctx, "old.dat") >= 0, c.old_stays);
        EXPECT_GE(cache_find(ctx, "big.dat"), 0);
    }
}

// Making room stops once one entry has gone and the size asked for is at
// most the free memory: asked for exactly what the oldest entry's going
// leaves free, only that entry goes; one byte more, the next goes too.
TEST_F(SmallArenaCacheTest, MakingRoomStopsWhenTheSizeFitsTheFreeMemory) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) write_file(name, 4500, name[0]);
    auto fill = [&] {
        cache_control(ctx, cache_operation::reset, 0);
        for (const char* name : {"a.dat", "b.dat", "c.dat"}) ASSERT_EQ(cache_load(ctx, name, 1), 0);
    };
    fill();
    ASSERT_EQ(cache_control(ctx, cache_operation::make_room, 1), 0);
    ASSERT_EQ(cache_find(ctx, "a.dat"), -1);
    const uint16_t free_after_one = cache_free_memory(ctx);
    struct Case { uint16_t room; std::vector<std::string> kept; };
    const Case cases[] = {
        {free_after_one, {"b.dat", "c.dat"}},
        {uint16_t(free_after_one + 1), {"c.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        fill();
        EXPECT_EQ(cache_control(ctx, cache_operation::make_room, c.room), 0);
        std::vector<std::string> kept;
        for (uint16_t i = 0; i < ctx.file_cache.count; ++i) kept.push_back(ctx.file_cache.entries[i].name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_GE(cache_free_memory(ctx), c.room);
    }
}

// Eviction does not ask the owners: the pointer owner 1 was given now
// points at freed memory, which builds for testing fill with a pattern.
TEST_F(FileCacheTest, EvictionIgnoresOwners) {
    write_file("a.dat", 200, 'a');
    write_file("b.dat", 200, 'b');
    machine::FarPtr a_data;
    ASSERT_EQ(cache_acquire(ctx, 1, "a.dat", a_data), 0);
    ASSERT_EQ(cache_load(ctx, "b.dat", 1), 0);
    EXPECT_EQ(cache_control(ctx, cache_operation::make_room, 10), 0);
    EXPECT_EQ(cache_find(ctx, "a.dat"), -1);
    // b.dat moved down from slot 1 when a.dat went, so a slot number kept from before an eviction
    // may name another entry.
    EXPECT_EQ(cache_find(ctx, "b.dat"), 0);
    if (!far_free_fills) GTEST_SKIP() << "freed memory is filled only in builds for testing";
    EXPECT_EQ(contents(a_data, 4), std::string(4, char(freed_memory_fill)));
}

TEST_F(FileCacheTest, ReleasingAnOwnerLeavesNeverEvictedEntries) {
    write_file("keep.dat", 10);
    ASSERT_EQ(cache_load(ctx, "keep.dat", cache_flag::never_evicted), 0);
    // cache_load used owner 0, so this clears the only owner bit; the entry stays because of its
    // flag, until it is unloaded by name.
    cache_release_owner(ctx, 0);
    EXPECT_EQ(ctx.file_cache.count, 1);
    cache_unload(ctx, "KEEP.DAT");
    EXPECT_EQ(ctx.file_cache.count, 0);
}

}  // namespace
}  // namespace vrx
