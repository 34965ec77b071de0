// The title screen, the backdrop and the System banner, cell by cell, in
// colour (mode 3) and monochrome (mode 7).
#include "shell/title_screen.h"

#include <string>

#include "lib/screen/library_test_fixture.h"
#include "shell/shell_state.h"
#include "lib/screen/screen.h"

namespace vrx {
namespace {

struct Cell {
    uint8_t character, attribute;
};

class TitleTest : public test::LibraryTest, public ::testing::WithParamInterface<uint16_t> {
protected:
    void SetUp() override {
        fill_screen_op_table(ctx);
        set_video_mode(ctx, GetParam());
    }
    // The title screen remembers in the shell's own state that it was shown.
    ShellContext ctx{tm.machine(), ShellSeams{}};
    test::ContextBalance shell_balance{tm, ctx};
    bool colour() const { return GetParam() == 3; }

    // The backdrop as the default scheme draws it: band 0x07 (colour) or
    // shade in 0x70, lines in 0x07 (band foreground, normal background 0).
    Cell backdrop(int row, int column, bool title) const {
        if (row <= 13) return colour() ? Cell{' ', 0x07} : Cell{0xB2, 0x70};
        if (row == 22) return {' ', 0x07};
        const std::string band_title = " VORALIN GRAPHICS SYSTEM ";
        if (title && row == 21 && column >= 28 && column < 28 + int(band_title.size()))
            return {uint8_t(band_title[size_t(column - 28)]), 0x07};
        return {0xC4, 0x07};
    }

    void expect_row(int row, auto expected) {
        for (int col = 1; col <= 80; ++col) {
            Cell want = expected(row, col);
            EXPECT_EQ(tm.character(row, col), want.character) << "row " << row << " column " << col;
            EXPECT_EQ(tm.attr(row, col), want.attribute) << "row " << row << " column " << col;
        }
    }
};

TEST_P(TitleTest, TitleScreenCellByCell) {
    show_title_screen(ctx);
    const std::string title = "VORALIN GRAPHICS SYSTEM", version = "     Version 1.20     ";
    auto expected = [&](int row, int col) -> Cell {
        if (row == 9 && col >= 30 && col < 30 + int(title.size())) return {uint8_t(title[size_t(col - 30)]), 0x0F};
        if (row == 10 && col >= 30 && col < 30 + int(version.size()))
            return {uint8_t(version[size_t(col - 30)]), 0x0F};
        if (row >= 8 && row <= 15 && col >= 22 && col <= 59) return {' ', 0x0F};
        if (row >= 7 && row <= 16 && col >= 14 && col <= 67) return {0xDB, uint8_t(colour() ? 0x09 : 0x0F)};
        return backdrop(row, col, false);
    };
    // Rows 12 to 14 carry the notice and maker lines.
    for (int row : {1, 6, 7, 8, 9, 10, 11, 15, 16, 17, 21, 22}) expect_row(row, expected);
    EXPECT_TRUE(test::row_contains(tm, 12, "Presentation graphics system"));
    EXPECT_EQ(ctx.shell.backdrop_title_shown, 1);
}

TEST_P(TitleTest, LaterBackdropsCarryTheBandTitle) {
    show_title_screen(ctx);
    draw_backdrop(ctx);
    for (int row : {1, 13, 14, 20, 21, 22}) expect_row(row, [&](int r, int c) { return backdrop(r, c, true); });
}

TEST_P(TitleTest, SystemBannerCellByCell) {
    ctx.shell.backdrop_title_shown = 1;
    draw_system_banner(ctx);
    // SYSTEM in block letters, rows 5 to 11 from column 16: each letter's
    // top and bottom bars start in the column of its strokes.
    const std::string rows[] = {
        "ZXXXXXXX                   ZX",
        "ZX       ZX   ZX ZXXXXXX ZXXXXX ZXXXXXX ZXXXXXXXXX",
        "ZXXXXXXX ZX   ZX ZX        ZX   ZX   ZX ZX  ZX  ZX",
        "      ZX ZX   ZX ZXXXXXX   ZX   ZXXXXXX ZX  ZX  ZX",
        "      ZX ZX   ZX      ZX   ZX   ZX      ZX  ZX  ZX",
        "ZXXXXXXX ZXXXXXX ZXXXXXX   ZX   ZXXXXXX ZX      ZX",
        "              ZX",
    };
    for (int r = 0; r < 7; ++r) {
        const std::string& pattern = rows[r];
        expect_row(5 + r, [&](int row, int c) -> Cell {
            int i = c - 16;
            if (i < 0 || i >= int(pattern.size())) return backdrop(row, c, true);
            switch (pattern[size_t(i)]) {
            case 'X': return {0xDB, 0x0F};
            case 'Z': return {uint8_t(colour() ? 0xDB : 0xB2), 0x07};
            default: return colour() ? Cell{' ', 0x0F} : Cell{0xB2, 0x70};
            }
        });
    }
    for (int row : {4, 12, 21}) expect_row(row, [&](int r, int c) { return backdrop(r, c, true); });
}

INSTANTIATE_TEST_SUITE_P(Modes, TitleTest, ::testing::Values(3, 7, 2), [](const auto& info) {
    return "mode" + std::to_string(info.param);
});

}  // namespace
}  // namespace vrx
