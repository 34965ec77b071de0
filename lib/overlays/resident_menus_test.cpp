// Resident menu copies: where code and data go in their block, the memory
// probe and reserve, freeing, and the definition lookup.
#include "lib/overlays/resident_menus.h"

#include <gtest/gtest.h>

#include "lib/screen/screen.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/overlay_test_support.h"
#include "tests/harness/context_balance.h"

namespace vrx::test {
namespace {

using machine::FarPtr;
using namespace vrx::overlay;

// Links small overlay files, preloads menu entries from them into heap blocks and checks where the
// copies land, what the lookup returns and how many blocks remain. The path runs from menu_entry
// through link and write_file to preload_resident_menus, which fills the resident_menu_table that
// record() reads. Block counts are taken before a preload and compared after it, so a block that
// is not given back shows up. The last fixture uses a smaller machine for the memory probe alone.
constexpr uint16_t D = machine::layout::data_segment;

// A menu entry of 100 code bytes that returns a far pointer to byte 8 of
// its 60 data bytes at data offset 0x20, and whose data starts with a far
// pointer to the same byte.
EntryDescription menu_entry(uint16_t number) {
    EntryDescription e;
    e.number = number;
    e.data = EntryData(0x20);
    e.writes_shared = {SharedRange{0x20, 60}};
    e.data.add_far_to_data(8);
    while (e.data.position() < 60) e.data.add_u8(uint8_t(0xA0 + e.data.position()));
    // The copy is taken once the data is complete, because the operand points into that data. Only
    // the copy names the routine; e receives the finished code and the fixups that go with it.
    EntryDescription routine_form = e;
    routine_form.routine = "menu";
    routine_form.operands = far_to_data(e.data, 8);
    e.code = entry_code(routine_form, e.code_fixups);
    e.code.resize(100, 0x90);  // behind the retf: never run
    return e;
}

class ResidentMenuTest : public OverlayTest {
protected:
    ResidentMenuTest() {
        // Hands its two operand words back unchanged, so an entry's result is the far pointer
        // exactly as the loader's fixups left it.
        tm->processor.register_routine("menu", [](machine::NativeCall& call) {
            return machine::RoutineResult{call.operands[0], call.operands[1]};
        });
        OverlayDescription d;
        d.entries = {menu_entry(510), menu_entry(511)};
        std::vector<uint8_t> bytes = link(d);
        write_file("ovmenus", bytes);
        // The second record starts at byte 14 + 18 = 32. Its code lies at the position stored at
        // +2, plus two bytes for each item counted at +14 and +16.
        const size_t entry511 = 14 + 18;
        const size_t code511 = peek32(bytes, entry511 + 2) +
                               2 * (peek16(bytes, entry511 + 14) + peek16(bytes, entry511 + 16));
        bytes[code511] = 0x56;  // entry 511 no longer starts with 55
        write_file("ovspoilt", bytes);
    }
    const ResidentMenu& record(int i) const { return ctx.overlay.resident_menu_table[size_t(i)]; }
};

TEST_F(ResidentMenuTest, CodeAndDataLieInTheBlockAsLaidDown) {
    // A marker in the overlay area: it would be overwritten if the preload loaded the entry there
    // instead of in its own block.
    tm->memory.write16(FarPtr{0, machine::layout::image_segment}, 0x1234);
    const uint16_t numbers[] = {510};
    preload_resident_menus(ctx, "ovmenus", numbers, 0);

    const ResidentMenu& r = record(0);
    ASSERT_EQ(r.number, 510);
    ASSERT_EQ(r.block.offset, 8);
    const uint16_t K = uint16_t(r.block.segment + 1);
    EXPECT_EQ(r.entry, (FarPtr{0, K}));
    // With 100 code bytes and data offset 32, ceil(68 / 16) = 5 paragraphs. The data then starts
    // at 5 * 16 + 32 = 112 bytes past K:0, which is 12 bytes behind the code's end.
    EXPECT_EQ(r.data_segment, K + 5);
    machine::Memory& m = tm->memory;
    const uint32_t data_start = K * 16u + 112;
    EXPECT_EQ((FarPtr{0x20, r.data_segment}).linear(), data_start);
    // The pointer stored in the data must be relocated too: 0x20 + 8 = 0x28, in the copy's own
    // segment.
    EXPECT_EQ(m.read_far(FarPtr{0x20, r.data_segment}), (FarPtr{0x28, r.data_segment}));
    EXPECT_EQ(m.read8(FarPtr{0x20 + 59, r.data_segment}), 0xA0 + 59);
    EXPECT_LE(data_start + 60, r.block.linear() + m.read32(FarPtr{2, r.block.segment}));
    EXPECT_EQ(m.read16(FarPtr{0, machine::layout::image_segment}), 0x1234);  // the overlay area untouched

    EXPECT_EQ(load_menu_definition(ctx, "ovmenus", 510), (FarPtr{0x28, r.data_segment}));
}

TEST_F(ResidentMenuTest, DataSegmentFollowsTheCode) {
    struct Case { uint16_t code_size, data_offset; int paragraphs; };
    // The rounding must go up for negative differences as well. {1, 0x0F} gives ceil(-14 / 16) =
    // 0; rounding down to -1 would put the data in front of the code. {16, 0x100} gives -240 / 16
    // = -15, a data segment below the code segment.
    const Case cases[] = {
        {100, 0x20, 5}, {0x20, 0x20, 0}, {17, 0, 2}, {16, 0, 1}, {16, 0x100, -15}, {1, 0x0F, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code_size << " " << c.data_offset);
        const uint16_t S = resident_data_segment(0x4000, c.code_size, c.data_offset);
        EXPECT_EQ(int(S) - 0x4000, c.paragraphs);
        const uint32_t data_at = S * 16u + c.data_offset, code_end = 0x40000u + c.code_size;
        EXPECT_GE(data_at, code_end);
        EXPECT_LT(data_at, code_end + 16);
    }
}

TEST_F(ResidentMenuTest, RecordsFollowTheListAndSkipAbsentOrBadEntries) {
    const uint32_t blocks_before = tm->heap.blocks_in_use();
    // Records keep their list positions, so 510 must land in record 2 although neither entry
    // before it can be kept.
    const uint16_t numbers[] = {999, 511, 510};
    preload_resident_menus(ctx, "ovspoilt", numbers, 0);
    EXPECT_EQ(record(0).number, 0);
    EXPECT_EQ(record(1).number, 0);  // its load failed: block freed, record cleared
    EXPECT_TRUE(record(1).block.is_null());
    EXPECT_EQ(record(2).number, 510);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks_before + 1);

    preload_resident_menus(ctx, "ovspoilt", {}, 0);  // the next preload frees every copy
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks_before);
    EXPECT_EQ(record(2).number, 0);
}

TEST_F(ResidentMenuTest, ReserveStopsThePreloadAndGivesTheBlockBack) {
    const uint32_t blocks_before = tm->heap.blocks_in_use();
    const uint16_t numbers[] = {510, 511};
    preload_resident_menus(ctx, "ovmenus", numbers, 65535);  // more than the probe can ever find
    EXPECT_EQ(record(0).number, 0);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks_before);
}

TEST_F(ResidentMenuTest, OutOfMemoryTellsTheUserAndStops) {
    bool told = false;
    // The message waits for a key, so the handler reads row 23 while the text is still up, then
    // presses Enter to let the preload return.
    tm.on_wait([&](TestMachine& t) {
        told = row_contains(t, 23, "Insufficient memory");
        t.keys("<Enter>");
    });
    put_text(ctx, " ", 25, 1, 7);  // the screen's text buffer exists before memory runs out
    tm->heap.fail_after(0);
    const uint16_t numbers[] = {510, 511};
    preload_resident_menus(ctx, "ovmenus", numbers, 0);
    tm->heap.fail_after(-1);
    EXPECT_TRUE(told);
    EXPECT_EQ(record(0).number, 0);
    EXPECT_EQ(record(1).number, 0);
}

TEST_F(ResidentMenuTest, DefinitionWithoutResidentCopyComesFromTheOverlayArea) {
    // Nothing was preloaded, so the pointer carries the shared data segment instead of a copy's.
    EXPECT_EQ(load_menu_definition(ctx, "ovmenus", 511), (FarPtr{0x28, D}));
}

TEST_F(ResidentMenuTest, MissingDefinitionSaysMenuNotFound) {
    bool told = false;
    tm.on_wait([&](TestMachine& t) {
        told = row_contains(t, 23, "Menu not found");
        t.keys("<Enter>");
    });
    EXPECT_TRUE(load_menu_definition(ctx, "ovmenus", 512).is_null());
    EXPECT_TRUE(told);
}

class SmallArenaTest : public ::testing::Test {
protected:
    // Small enough that the largest free block stays below the probe's first size of 65,024 bytes;
    // otherwise the probe would stop at that limit and the rounding would go untested.
    TestMachine tm{TestMachineOptions{"", 48, ""}};
    Context ctx{tm.machine()};
    ContextBalance balance{tm, ctx};
};

TEST_F(SmallArenaTest, ProbeFindsTheLargestBlockInStepsOf512) {
    const uint32_t largest = tm->heap.largest_free();
    ASSERT_LT(largest, 65024u);
    // 65,024 is itself a multiple of 512, so the probe finds the largest multiple that fits:
    // 48,000 free bytes would give 47,616.
    EXPECT_EQ(probe_free_memory(ctx), largest - largest % 512);
    const uint32_t blocks = tm->heap.blocks_in_use();
    probe_free_memory(ctx);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);
}

}  // namespace
}  // namespace vrx::test
