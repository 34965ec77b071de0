// The BIOS video services: modes, cursor, cells at the cursor, scrolling.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"

namespace vrx::machine {
namespace {

// A fresh machine on a headless frontend is driven through its BIOS object, and the results are
// read back from video memory and the BIOS data area. The fixture's helpers address cells through
// the segment the BIOS currently reports, so they follow a mode change. Tests that must show what
// a service leaves alone first fill the screen with the pattern, run the service, then compare
// cells. The parameterised scroll tests compute the expected value of each of the 2000 cells from
// that same pattern.
class BiosVideo : public ::testing::Test {
protected:
    // On the heap: the machine holds its whole address space, and a fixture
    // that large upsets the sanitizer's checks of the parameterised tests.
    std::unique_ptr<Machine> owner = std::make_unique<Machine>(Config{}, std::make_unique<HeadlessFrontend>());
    // Must stay declared after owner, because members are initialised in declaration order and
    // this binds to what owner points to.
    Machine& m = *owner;

    // A cell is two bytes and a row 160, so row 24, column 79 is offset 3998. The segment is asked
    // for on each call, not kept.
    FarPtr at(int row, int column) const {
        return FarPtr{uint16_t((row * 80 + column) * 2), m.bios.video_segment()};
    }
    uint16_t cell(int row, int column) const { return m.memory.read16(at(row, column)); }
    // A screen where every cell differs: character from the column, attribute from the row.
    static uint16_t pattern(int row, int column) { return uint16_t((row + 1) << 8 | (0x21 + column)); }
    // Characters run from 0x21 to 0x70, so no pattern cell is a space and none can be mistaken for
    // a blanked one such as 0x0720 or 0x1E20.
    void fill_pattern() {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) m.memory.write16(at(r, c), pattern(r, c));
    }
};

TEST_F(BiosVideo, PowerOnIsColourTextModeWithBlankScreen) {
    EXPECT_EQ(m.bios.video_mode(), 3);
    EXPECT_EQ((m.bios.equipment() >> 4) & 3, 2) << "initial video mode 80 x 25 colour";
    EXPECT_EQ(m.memory.read16(FarPtr{layout::bda_crtc_base, layout::bios_data_segment}), 0x3D4);
    EXPECT_EQ(m.bios.video_segment(), 0xB800);
    EXPECT_EQ(cell(0, 0), 0x0720);
    EXPECT_EQ(cell(24, 79), 0x0720);
}

TEST_F(BiosVideo, SetModeClearsHomesAndSetsTheAdapter) {
    struct Case { uint8_t mode; uint16_t segment, crtc; uint8_t start, end; };
    // Mode 7 comes first so that both it and the following mode 3 change the segment; mode 2 then
    // has to clear while staying in the same one.
    for (Case c : {Case{7, 0xB000, 0x3B4, 11, 12}, Case{3, 0xB800, 0x3D4, 6, 7}, Case{2, 0xB800, 0x3D4, 6, 7}}) {
        SCOPED_TRACE(int(c.mode));
        fill_pattern();
        // fill_pattern wrote to the segment of the mode being left. This marks the last cell,
        // offset 3998, of the segment being entered, so the clearing check cannot pass there on
        // memory that was blank already.
        m.memory.write16(FarPtr{uint16_t(24 * 160 + 79 * 2), c.segment}, 0x1E41);
        m.bios.set_cursor_position(0, 10, 20);
        m.bios.set_cursor_shape(0, 13);
        m.bios.set_video_mode(c.mode);
        EXPECT_EQ(m.bios.video_mode(), c.mode);
        EXPECT_EQ(m.bios.video_segment(), c.segment);
        EXPECT_EQ(m.memory.read16(FarPtr{layout::bda_crtc_base, layout::bios_data_segment}), c.crtc);
        EXPECT_EQ(m.memory.read16(FarPtr{layout::bda_columns, layout::bios_data_segment}), 80);
        for (int r = 0; r < 25; ++r)
            for (int col = 0; col < 80; ++col) ASSERT_EQ(cell(r, col), 0x0720) << r << "," << col;
        CursorState cursor = m.bios.cursor(0);
        EXPECT_EQ(cursor.row, 0);
        EXPECT_EQ(cursor.column, 0);
        EXPECT_EQ(cursor.start_line, c.start);
        EXPECT_EQ(cursor.end_line, c.end);
    }
}

// The library chooses the adapter through the equipment bits before it sets
// the mode; the BIOS's mode service itself leaves the word as it finds it.
TEST_F(BiosVideo, SetModeLeavesTheEquipmentWordToTheCaller) {
    FarPtr equipment{layout::bda_equipment, layout::bios_data_segment};
    // Sets both initial-mode bits, giving 3 where power-on had 2. A mode 3 set that stored its own
    // value there would then show as a change.
    m.memory.write16(equipment, uint16_t(m.bios.equipment() | 0x30));
    uint16_t before = m.bios.equipment();
    m.bios.set_video_mode(7);
    EXPECT_EQ(m.bios.equipment(), before);
    m.bios.set_video_mode(3);
    EXPECT_EQ(m.bios.equipment(), before);
}

TEST_F(BiosVideo, CursorPositionAndShapeRoundTripThroughTheDataArea) {
    m.bios.set_cursor_position(0, 22, 79);
    m.bios.set_cursor_position(1, 3, 4);
    m.bios.set_cursor_shape(16, 0);
    EXPECT_EQ(m.memory.read16(FarPtr{layout::bda_cursor_pos, layout::bios_data_segment}), 0x164F);
    EXPECT_EQ(m.memory.read16(FarPtr{layout::bda_cursor_shape, layout::bios_data_segment}), 0x1000);
    CursorState page0 = m.bios.cursor(0), page1 = m.bios.cursor(1);
    EXPECT_EQ(page0.row, 22);
    EXPECT_EQ(page0.column, 79);
    EXPECT_EQ(page1.row, 3);
    EXPECT_EQ(page1.column, 4);
    EXPECT_EQ(page0.start_line, 16);
    EXPECT_EQ(page0.end_line, 0);
}

TEST_F(BiosVideo, ReadAndWriteAtTheCursor) {
    fill_pattern();
    // Two cells before the end of the row, so a count of 3 covers columns 78 and 79 and then
    // column 0 of row 5.
    m.bios.set_cursor_position(0, 4, 78);
    EXPECT_EQ(m.bios.read_char_attr(0), pattern(4, 78));
    m.bios.write_char_attr(0, 'x', 0x4F, 3);  // runs on into the next row
    EXPECT_EQ(cell(4, 78), 0x4F78);
    EXPECT_EQ(cell(4, 79), 0x4F78);
    EXPECT_EQ(cell(5, 0), 0x4F78);
    EXPECT_EQ(cell(5, 1), pattern(5, 1));
    EXPECT_EQ(m.bios.cursor(0).column, 78) << "writing does not move the cursor";
    m.bios.set_cursor_position(0, 24, 79);
    m.bios.write_char_attr(0, 'y', 0x07, 5);  // stops at the end of the page
    EXPECT_EQ(cell(24, 79), 0x0779);
    // Offset 4000 is 25 rows of 160 bytes, the first word past the page. It must still hold its
    // power-on blank although four of the five characters had no room.
    EXPECT_EQ(m.memory.read16(FarPtr{4000, 0xB800}), 0x0720);
}

// The window's bounds are inclusive, and lines of 0 asks for the whole window to be cleared. The
// name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct ScrollCase {
    const char* name;
    bool up;
    uint8_t lines, top, left, bottom, right;
};
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class BiosScroll : public BiosVideo, public ::testing::WithParamInterface<ScrollCase> {};

// Every cell of the screen after the scroll: outside the window untouched,
// inside moved by the count, the vacated rows blank in the fill attribute.
TEST_P(BiosScroll, MovesTheWindowAndNothingElse) {
    const ScrollCase& c = GetParam();
    fill_pattern();
    if (c.up)
        m.bios.scroll_up(c.lines, c.top, c.left, c.bottom, c.right, 0x1E);
    else
        m.bios.scroll_down(c.lines, c.top, c.left, c.bottom, c.right, 0x1E);
    int bottom = std::min<int>(c.bottom, 24), right = std::min<int>(c.right, 79);
    int height = bottom - c.top + 1;
    // A shift of the full height puts every source row outside the window, so all of it is
    // expected blank. With rows 5 to 12 and a count of 0 the shift is 8, and row 5 would come from
    // row 13.
    int shift = (c.lines == 0 || c.lines >= height) ? height : c.lines;
    for (int r = 0; r < 25; ++r) {
        for (int col = 0; col < 80; ++col) {
            bool inside = r >= c.top && r <= bottom && col >= c.left && col <= right;
            uint16_t expected = pattern(r, col);
            if (inside) {
                // Works backwards from the destination. In up_one, row 5 must show the old row 6,
                // while row 12 would come from row 13, below the window, and so is a space in
                // attribute 0x1E.
                int from = c.up ? r + shift : r - shift;
                expected = (from >= c.top && from <= bottom) ? pattern(from, col) : 0x1E20;
            }
            ASSERT_EQ(cell(r, col), expected) << "row " << r << " column " << col;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BiosScroll,
    ::testing::Values(ScrollCase{"up_one", true, 1, 5, 10, 12, 40}, ScrollCase{"up_three", true, 3, 0, 0, 24, 79},
                      ScrollCase{"down_two", false, 2, 5, 10, 12, 40},
                      ScrollCase{"up_zero_clears", true, 0, 5, 10, 12, 40},
                      ScrollCase{"down_zero_clears", false, 0, 5, 10, 12, 40},
                      ScrollCase{"up_more_than_window", true, 50, 3, 3, 6, 6},
                      ScrollCase{"down_exactly_window", false, 4, 3, 3, 6, 6},
                      ScrollCase{"one_row", true, 0, 22, 0, 22, 79},
                      ScrollCase{"one_cell", false, 1, 7, 7, 7, 7},
                      ScrollCase{"clipped_at_screen_edge", true, 1, 20, 70, 200, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BiosVideo, ScrollOfAnEmptyWindowChangesNothing) {
    fill_pattern();
    m.bios.scroll_up(1, 10, 10, 9, 20, 0x1E);    // bottom above top
    // A count of 0 would clear a real window, so this also shows that the emptiness of the window
    // wins over the clear.
    m.bios.scroll_down(0, 10, 30, 12, 29, 0x1E); // right left of left
    for (int r = 0; r < 25; ++r)
        for (int col = 0; col < 80; ++col) ASSERT_EQ(cell(r, col), pattern(r, col));
}

TEST_F(BiosVideo, ScrollInMonochromeModeUsesItsMemory) {
    m.bios.set_video_mode(7);
    m.memory.write16(FarPtr{160, 0xB000}, 0x0F41);  // row 1, column 0
    m.bios.scroll_up(1, 0, 0, 24, 79, 0x70);
    // Fixed addresses are read here instead of cell(), so the check does not depend on the segment
    // the BIOS reports.
    EXPECT_EQ(m.memory.read16(FarPtr{0, 0xB000}), 0x0F41);
    EXPECT_EQ(m.memory.read16(FarPtr{24 * 160, 0xB000}), 0x7020);
}

}  // namespace
}  // namespace vrx::machine
