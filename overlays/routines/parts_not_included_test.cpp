// The System parts' boxed screens: every line stands inside the box, clear
// of its right side, and the screen comes back after the key.
#include <gtest/gtest.h>

#include "lib/screen/library_test_fixture.h"
#include "lib/screen/screen.h"
#include "overlays/routines/overlay_screens.h"

namespace vrx {
namespace {

class PartNotIncludedTest : public test::LibraryTest {};

TEST_F(PartNotIncludedTest, EveryLineStandsInsideItsBox) {
    for (uint16_t part : {1}) {  // Communications; Output and Projects are programs of their own
        SCOPED_TRACE("part " + std::to_string(part));
        put_text(ctx, std::string(80, '.'), 12, 1, 0x07);
        bool waited = false;
        tm.on_wait([&](test::TestMachine& t) {
            waited = true;
            const std::string top = t.row_bytes(8);
            const size_t left = top.find(char(0xC9)), right = top.find(char(0xBB));
            ASSERT_NE(left, std::string::npos) << t.screen();
            ASSERT_NE(right, std::string::npos) << t.screen();
            EXPECT_EQ(t.row_bytes(15)[left], char(0xC8));
            EXPECT_EQ(t.row_bytes(15)[right], char(0xBC));
            bool some_text = false;
            for (int row = 9; row <= 14; ++row) {
                const std::string cells = t.row_bytes(row);
                EXPECT_EQ(cells[left], char(0xBA)) << "row " << row << "\n" << t.screen();
                EXPECT_EQ(cells[right], char(0xBA)) << "row " << row << "\n" << t.screen();
                // A blank on each side of the text, inside the border.
                const std::string inside = cells.substr(left + 1, right - left - 1);
                EXPECT_EQ(inside.front(), ' ') << "row " << row;
                EXPECT_EQ(inside.back(), ' ') << "row " << row << "\n" << t.screen();
                some_text = some_text || inside.find_first_not_of(' ') != std::string::npos;
            }
            EXPECT_TRUE(some_text);
            EXPECT_TRUE(test::row_contains(t, 11, "Sends") || test::row_contains(t, 11, "Makes")) << t.screen();
            t.keys(" ");
        });
        show_part_not_included(ctx, part);
        EXPECT_TRUE(waited);
        EXPECT_EQ(tm.row_bytes(12), std::string(80, '.')) << "the screen is put back";
    }
}

}  // namespace
}  // namespace vrx
