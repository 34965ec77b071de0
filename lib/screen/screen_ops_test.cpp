// The screen primitives, seen in video memory.
#include <array>

#include "lib/screen/library_test_fixture.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_ops.h"
#include "lib/screen/video_memory.h"
#include "lib/core/shared_data.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

using test::LibraryTest;
using ScreenTest = LibraryTest;

// Columns 75 to 80 take six characters and the other four land on row 6. The result is 75 + 10 =
// 85, not folded back into the 80 columns.
TEST_F(ScreenTest, PutTextDoesNotClipAndReturnsColumnBehind) {
    EXPECT_EQ(put_text(ctx, "0123456789", 5, 75, 0x1E), 85);
    EXPECT_EQ(cells_text(5, 75, 80), "012345");
    EXPECT_EQ(cells_text(6, 1, 4), "6789");
    EXPECT_TRUE(test::attrs_are(tm, 6, 1, 4, 0x1E));
    // The zero that ends the string is not drawn, so the cell behind the 9 stays blank.
    EXPECT_EQ(tm.character(6, 5), ' ');
}

// The 600 characters go through the scratch block as pieces of 255, 255 and 90, starting at
// columns 1, 256 and 511. A wrong start for a later piece would move the E.
TEST_F(ScreenTest, PutTextLongerThanScratchGoesOnWhereThePieceEnded) {
    std::string text(600, 'x');
    text[599] = 'E';
    EXPECT_EQ(put_text(ctx, text, 1, 1, 7), 601);
    EXPECT_EQ(tm.character(8, 40), 'E');  // cell 600 is row 8, column 40
}

// Takes the two steps of clear_row by hand: a blank in the wanted attribute at column 1, then a
// scroll of 0 lines over that one row.
TEST_F(ScreenTest, ClearRowUsesTheAttributeOfItsFirstCellAndLeavesTheCursorThere) {
    put_text(ctx, "some text", 12, 30, 0x0F);
    put_cell(ctx, ' ', 12, 1, 0x4E);
    scroll_up(ctx, 0, 12, 1, 12, 80);
    EXPECT_TRUE(test::row_is(tm, 12, ""));
    EXPECT_TRUE(test::attrs_are(tm, 12, 1, 80, 0x4E));
    machine::CursorState c = tm->bios.cursor(0);
    // The BIOS counts from 0, so row 12 is 11 here. The cursor is there because the scroll routine
    // moves it to the window's top left cell to read the fill attribute.
    EXPECT_EQ(c.row, 11);
    EXPECT_EQ(c.column, 0);
}

TEST_F(ScreenTest, CursorTypesPerDisplay) {
    // (video mode, cursor type): the shape's first and last scan lines.
    using Case = test::TestCase<std::tuple<uint16_t, uint16_t>, std::tuple<int, int>>;
    for (const Case& c : std::array<Case, 8>{{{{3, 0}, {16, 0}}, {{3, 1}, {6, 7}}, {{3, 2}, {2, 6}}, {{3, 3}, {0, 7}},
                                              {{7, 0}, {16, 0}}, {{7, 1}, {12, 13}}, {{7, 2}, {4, 11}}, {{7, 3}, {0, 13}}}}) {
        // The mode is set in the state alone, since that is where set_cursor_type looks when it
        // picks the monochrome or colour shapes.
        ctx.screen.video_mode = std::get<0>(c.input);
        set_cursor_type(ctx, std::get<1>(c.input));
        machine::CursorState s = tm->bios.cursor(0);
        EXPECT_TRUE(test::gives(c, std::tuple<int, int>{s.start_line, s.end_line}));
    }
    set_cursor_type(ctx, 5);  // no such type: the shape stays
    EXPECT_EQ(tm->bios.cursor(0).start_line, 0);
    EXPECT_EQ(tm->bios.cursor(0).end_line, 13);
}

// The window is columns 11 to 15 of one row; the x on either side, at columns 10 and 16, shows
// whether a cell outside it was touched.
TEST_F(ScreenTest, DeleteAndInsertCellsStayInsideTheWindow) {
    put_text(ctx, "xABCDEx", 3, 10, 0x07);
    put_cell(ctx, 'E', 3, 15, 0x1F);  // the cell at the right edge has its own attribute
    // B to E move one cell left and column 15 becomes blank. E carries 0x1F along to column 14.
    delete_cells(ctx, 1, 3, 11, 3, 15);
    EXPECT_EQ(cells_text(3, 10, 16), "xBCDE x");
    EXPECT_EQ(tm.attr(3, 15), 0x1F);  // the blank takes the attribute of the last cell moved
    EXPECT_EQ(tm.attr(3, 14), 0x1F);

    put_text(ctx, "xABCDEx", 4, 10, 0x07);
    put_cell(ctx, 'A', 4, 11, 0x2F);
    // The other direction: A to D move right, E drops out at the right edge, and the blank at
    // column 11 has the attribute A had there.
    insert_cells(ctx, 1, 4, 11, 4, 15);
    EXPECT_EQ(cells_text(4, 10, 16), "x ABCDx");
    EXPECT_EQ(tm.attr(4, 11), 0x2F);
}

TEST_F(ScreenTest, SaveAndRestoreTheWholeScreen) {
    put_text(ctx, "top", 1, 1, 0x1F);
    put_text(ctx, "bottom", 25, 75, 0x2E);
    // 25 rows of 80 cells at 2 bytes each make 4000 bytes.
    machine::FarPtr buffer = test_block(4000);
    save_screen(ctx, buffer);
    EXPECT_EQ(tm->memory.read16(buffer), 0x1F00 | 't');
    // The last cell, row 25 column 80, is number 1999 counted from 0, hence offset 3998; it holds
    // the final letter of the text drawn from column 75.
    EXPECT_EQ(tm->memory.read16(buffer.plus(3998)), 0x2E00 | 'm');
    // Wiping the screen first makes sure that what is seen afterwards came from the buffer.
    clear_screen(ctx);
    EXPECT_TRUE(test::row_is(tm, 25, ""));
    restore_screen(ctx, buffer);
    EXPECT_TRUE(test::row_starts_with(tm, 1, "top"));
    EXPECT_EQ(cells_text(25, 75, 80), "bottom");
    EXPECT_EQ(tm.attr(25, 80), 0x2E);
}

TEST_F(ScreenTest, ProgramCanReplaceATableEntry) {
    int calls = 0;
    uint16_t seen_row = 0;
    machine::FarPtr mine = tm->processor.install("test_put_cell", [&](machine::NativeCall& call) {
        ++calls;
        // The words arrive in the operation's order, character first, so the row is at index 1.
        seen_row = call.args[1];
        return machine::RoutineResult{};
    });
    tm->memory.write_far(screen_op_slot(ScreenOp::put_cell), mine);
    put_cell(ctx, 'Z', 7, 8, 0x07);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen_row, 7);
    // The replacement draws nothing, so a Z here would mean that the built-in routine had still
    // run.
    EXPECT_NE(tm.character(7, 8), 'Z');
}

TEST_F(ScreenTest, BadTableEntryIsANoOp) {
    // No routine is installed at this address, so the call fails and put_text gives 0 rather than
    // a column.
    tm->memory.write_far(screen_op_slot(ScreenOp::put_text), machine::FarPtr{0x0000, 0x2000});
    EXPECT_EQ(put_text(ctx, "abc", 1, 1, 7), 0);
    EXPECT_TRUE(test::row_is(tm, 1, ""));
}

// Bits 0-2 and 4-6 change places while bits 3 and 7 stay: 0x1E has foreground 6 on background 1
// with intensity, and becomes 1 on 6 with intensity, 0x69.
TEST_F(ScreenTest, InvertSpanSwapsColoursAndKeepsBlinkAndIntensity) {
    // An attribute before and after.
    const std::array<test::TestCase<int, int>, 4> cases{{{0x1E, 0x69}, {0x8F, 0xF8}, {0x07, 0x70}, {0x70, 0x07}}};
    for (size_t i = 0; i < cases.size(); ++i) put_cell(ctx, 'a', 2, uint16_t(1 + i), uint8_t(cases[i].input));
    put_cell(ctx, 'b', 2, 5, 0x1E);
    invert_span(ctx, 2, 1, 4);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(test::gives(cases[i], int(tm.attr(2, int(1 + i)))));
    EXPECT_EQ(tm.attr(2, 5), 0x1E);  // behind the span
    EXPECT_EQ(tm.character(2, 1), 'a');
}

TEST_F(ScreenTest, DrawBoxFramesAClearedWindow) {
    // The text covers columns 1 to 13 of row 11, so it runs through the box's left edge and
    // inside; only the part within columns 2 to 6 may vanish.
    put_text(ctx, "old text here", 11, 1, 0x07);
    draw_box(ctx, 10, 2, 12, 6, 0x1F);
    EXPECT_EQ(cells_text(10, 2, 6), "\xC9\xCD\xCD\xCD\xBB");
    EXPECT_EQ(cells_text(11, 2, 6), "\xBA   \xBA");
    EXPECT_EQ(cells_text(12, 2, 6), "\xC8\xCD\xCD\xCD\xBC");
    EXPECT_TRUE(test::attrs_are(tm, 11, 2, 6, 0x1F));
    EXPECT_EQ(tm.character(11, 1), 'o');  // outside the box
}

TEST_F(ScreenTest, SetVideoModeSetsTheDisplayBitsOfTheEquipmentByte) {
    // A video mode and the equipment byte's display bits.
    using Case = test::TestCase<uint16_t, int>;
    // 0x8D is judged as a whole and not as mode 13 with bit 7 set, which would fall into the range
    // 8 to 16 and give 0x00.
    for (const Case& c : std::array<Case, 6>{{{7, 0x30}, {3, 0x20}, {2, 0x20}, {8, 0x00}, {16, 0x00}, {0x8D, 0x20}}}) {
        set_video_mode(ctx, c.input);
        EXPECT_TRUE(test::gives(c, tm->bios.equipment() & 0x30));
        EXPECT_EQ(ctx.screen.video_mode, c.input);
    }
    set_video_mode(ctx, 7);
    EXPECT_EQ(get_video_mode(ctx), 7);
}

TEST_F(ScreenTest, MonochromeModeDrawsInTheMonochromeSegment) {
    set_video_mode(ctx, 7);
    put_text(ctx, "mono", 1, 1, 0x07);
    // Offset 0 of segment 0xB000 is row 1, column 1; reading it directly shows that the text went
    // to the monochrome segment.
    EXPECT_EQ(tm->memory.read8(machine::FarPtr{0, 0xB000}), 'm');
    EXPECT_EQ(tm.character(1, 1), 'm');
}

TEST_F(ScreenTest, CursorSaveAndRestore) {
    set_cursor(ctx, 5, 9);
    set_cursor_type(ctx, 2);
    save_cursor(ctx, 0);
    EXPECT_EQ(tm->bios.cursor(0).start_line, 16);  // hidden
    // Moves the cursor away, so that the position checked below can only come from the saved slot.
    set_cursor(ctx, 20, 1);
    restore_cursor(ctx);
    machine::CursorState c = tm->bios.cursor(0);
    EXPECT_EQ(c.row, 4);
    EXPECT_EQ(c.column, 8);
    EXPECT_EQ(c.start_line, 2);
    EXPECT_EQ(c.end_line, 6);
}

}  // namespace
}  // namespace vrx
