// A picture on the headless front-end, which has no graphics: drawn in the
// cells of video memory while the program waits for the key, and the text
// screen given back afterwards.
#include "lib/pictures/show_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/pictures/picture_fixture.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/screen/screen.h"

namespace vrx {
namespace {

class ShowPictureTest : public test::LibraryTest {};

TEST_F(ShowPictureTest, CellsShowTheHalvesAndTheTextUntilAKeyThenTheScreenAsItWas) {
    put_text(ctx, "Programs: Words Graphs", 24, 1, 0x0F);
    set_cursor(ctx, 24, 11);
    std::string during_row_13;
    uint16_t left = 0, right = 0, margin = 0, hello_cell = 0;
    size_t hello = std::string::npos;
    tm.on_wait([&](test::TestMachine& m) {
        during_row_13 = m.row_bytes(13);
        hello = during_row_13.find("HELLO");
        if (hello != std::string::npos) hello_cell = m.cell(13, int(hello) + 1);
        left = m.cell(5, 20);
        right = m.cell(5, 60);
        margin = m.cell(5, 2);
        m.on_wait(nullptr);
        m.keys("x");
    });
    EXPECT_EQ(show_picture(ctx, test::halves_picture()), 0x78);
    ASSERT_NE(hello, std::string::npos) << during_row_13;
    EXPECT_GT(hello, 30u);
    EXPECT_LT(hello, 40u);
    EXPECT_EQ((hello_cell >> 8) & 0x0F, 14);  // yellow
    EXPECT_EQ(left, 0x44DB);                             // a whole block in red
    EXPECT_EQ(right, 0x11DB);                            // and in blue
    EXPECT_EQ(margin & 0xFF, 0xDB);                      // the page's black beside the 4:3 page
    EXPECT_EQ((margin >> 8) & 0x0F, 0);
    EXPECT_EQ(tm.row_text(24).substr(0, 22), "Programs: Words Graphs");
    EXPECT_EQ(tm.row_text(13), std::string(80, ' '));
    uint16_t row = 0, column = 0;
    uint8_t start = 0, end = 0;
    get_cursor(ctx, row, column, start, end);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(column, 11);
}


// A legend's lines stand closer than a cell row is tall; each must still
// be read whole, none written over by the next.
TEST_F(ShowPictureTest, TextsCloserThanARowAreEachShownWhole) {
    using namespace drivers;
    Picture p = test::halves_picture();
    p.elements = {TextColour{3}, CharacterHeight{90},
                  TextAlignment{HorizontalAlign::left, VerticalAlign::top},
                  Text{{6000, 5000}, "Apples 60%"}, Text{{6000, 4900}, "Plums 40%"},
                  Text{{6000, 4800}, "Pears 0%"}};
    std::vector<std::string> lines;
    tm.on_wait([&](test::TestMachine& m) {
        for (int row = 1; row <= 25; ++row) lines.push_back(m.row_bytes(row));
        m.on_wait(nullptr);
        m.keys("x");
    });
    show_picture(ctx, p);
    ASSERT_EQ(lines.size(), 25u);
    for (const char* text : {"Apples 60%", "Plums 40%", "Pears 0%"}) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            const size_t at = l.find(text);
            // Whole, and not the leftover end of a longer text.
            return at != std::string::npos && (at + strlen(text) == l.size() || uint8_t(l[at + strlen(text)]) >= 0x80);
        });
        EXPECT_NE(found, lines.end()) << text;
    }
}

}  // namespace
}  // namespace vrx
