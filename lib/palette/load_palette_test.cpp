// Loading palette files into the active palette, and deactivating it.
#include "lib/palette/palette.h"

#include "lib/files/status_line.h"
#include "lib/palette/palette_test_support.h"

namespace vrx {
namespace {

using test::all_colours;
using test::palette_text;

// Writes palette files to the test machine's drive, loads them and checks the colours, the active
// name, the messages and the heap. A successful load replaces both colours and name, while a
// failed one must leave both alone, so the failure tests first make a good palette active. The
// block counts are taken just before the load under test, since the line storage has to be freed
// on either outcome.
class LoadPalette : public test::PaletteTest {};

TEST_F(LoadPalette, ColourLinesAreReadAsDecimalNumbers) {
    struct Case {
        const char* line;
        uint16_t colour;
    };
    // Reading stops at the first character that is not a digit, so "12x" gives 12, and text
    // without leading digits gives 0. A leading zero does not mean octal: "040" is 40, not 32.
    const Case cases[] = {{"7", 7}, {"abc", 0}, {"255", 255}, {"12x", 12}, {"", 0}, {"040", 40}};
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Case& c : cases) entries.emplace_back(c.line, "notes");
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", entries));
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(ctx.palette.active_palette[k], cases[k].colour) << "line \"" << cases[k].line << "\"";
    // An empty colour line counts as 0, not as the default colour 12 that deactivating would give.
    EXPECT_EQ(ctx.palette.active_palette[15], 0) << "an entry with no colour line text";
    EXPECT_EQ(ctx.palette.active_palette_file, "bright") << "the name as the caller gave it";
    EXPECT_TRUE(messages.empty());
}

TEST_F(LoadPalette, TheFileComesFromTheDataDirectoryAndTheLinesAreGivenBack) {
    ctx.files.data_directory = "c:\\data\\";
    tm.write_host_file("C", "data/cool.pal", palette_text("cool.pal", {{"3", ""}}));
    // The same name in the root with another colour: reading 9 instead of 3 would show that the
    // data directory was ignored.
    tm.write_host_file("C", "cool.pal", palette_text("cool.pal", {{"9", ""}}));
    const uint32_t blocks = tm->heap.blocks_in_use();
    ASSERT_EQ(load_palette(ctx, "cool"), 0);
    EXPECT_EQ(ctx.palette.active_palette[0], 3);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);
}

TEST_F(LoadPalette, AFileOfTheWrongSizeIsRefusedAndThePreviousPaletteStays) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"7", ""}, {"8", ""}}));
    // One line short of the 34 needed. Its colours 1 and 2 differ from the active 7 and 8, so a
    // partly taken file would be noticed.
    tm.write_host_file("C", "short.pal", palette_text("short.pal", {{"1", ""}, {"2", ""}}, 33));
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    const auto before = ctx.palette.active_palette;
    const uint32_t blocks = tm->heap.blocks_in_use();

    EXPECT_EQ(load_palette(ctx, "short"), -1);
    EXPECT_EQ(messages, std::vector<std::string>{"Incorrect file size"});
    EXPECT_EQ(ctx.palette.active_palette, before);
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);

    // A longer file is a palette all the same: its first 34 lines count.
    tm.write_host_file("C", "long.pal", palette_text("long.pal", {{"5", ""}}) + "extra\r\n");
    EXPECT_EQ(load_palette(ctx, "long"), 0);
    EXPECT_EQ(ctx.palette.active_palette[0], 5);
}

TEST_F(LoadPalette, AMissingFileAsksTheNotFoundQuestionAndChangesNothing) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"7", ""}}));
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    const uint32_t blocks = tm->heap.blocks_in_use();
    // Declines the question about the missing file, so the load gives up after asking once.
    answers = "N";
    EXPECT_EQ(load_palette(ctx, "gone"), -1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(ctx.palette.active_palette[0], 7);
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks) << "the empty lines of the failed open are freed";
}

TEST_F(LoadPalette, AnEmptyNameDeactivates) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"7", ""}}));
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    EXPECT_EQ(load_palette(ctx, ""), 0);
    EXPECT_EQ(ctx.palette.active_palette, all_colours(12));
    EXPECT_EQ(ctx.palette.active_palette_file, "");
}

TEST_F(LoadPalette, TheStatusLineShowsTheActivePalette) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {}));
    show_status_line(ctx, "");
    EXPECT_EQ(palette_status(), "Palette: (none)  ");
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    // Loading changes only the palette state and does not redraw, so the status line has to be
    // shown again before the new name appears.
    show_status_line(ctx, "");
    EXPECT_EQ(palette_status(), "Palette: bright  ");
}

}  // namespace
}  // namespace vrx
