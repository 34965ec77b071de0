// A program's palette job: another palette for the job, the one before it
// given back afterwards, whatever happened in between.
#include "lib/palette/palette.h"

#include "lib/output/device_driver.h"
#include "lib/palette/palette_test_support.h"
#include "lib/screen/screen.h"

namespace vrx {
namespace {

using test::all_colours;
using test::palette_text;

// Brackets a job with begin_palette_job and end_palette_job and checks that the palette, its name
// and the retry setting come back as they were. The fixture makes "bright" active and keeps its
// colours for comparison, with "cool" as the job's palette. The context has room for one saved
// state, so each begin needs its end before the next begin.
class PaletteJob : public test::PaletteTest {
protected:
    PaletteJob() {
        ctx.files.data_directory = "c:\\data\\";
        tm.write_host_file("C", "data/bright.pal", palette_text("bright.pal", {{"7", ""}, {"8", ""}}));
        tm.write_host_file("C", "data/cool.pal", palette_text("cool.pal", {{"1", ""}, {"2", ""}}));
        EXPECT_EQ(load_palette(ctx, "bright"), 0);
        bright = ctx.palette.active_palette;
    }
    std::array<uint16_t, palette_entries> bright{};
};

TEST_F(PaletteJob, ANamedPaletteIsActiveForTheJobAndTheOldOneAfterIt) {
    // Set beforehand so that the reset made at the start of the job can be seen.
    ctx.keys.break_request = 1;
    begin_palette_job(ctx, 0, "cool");
    EXPECT_EQ(ctx.palette.active_palette[0], 1);
    EXPECT_EQ(ctx.palette.active_palette[1], 2);
    EXPECT_EQ(ctx.palette.active_palette_file, "cool");
    EXPECT_EQ(ctx.keys.break_request, 0);
    EXPECT_EQ(ctx.files.retry_prompts, 0) << "file errors fail unasked during the job";

    end_palette_job(ctx, 0);
    EXPECT_EQ(ctx.palette.active_palette, bright);
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    EXPECT_EQ(ctx.files.retry_prompts, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PaletteJob, TheActivePaletteItselfIsNotLoadedAgain) {
    // With the active file gone, any load would fail and show message 14.
    std::remove(tm.host_path("C", "data/bright.pal").c_str());
    // The first three keep the active palette by rule, and "bright" and "BRIGHT" match the stored
    // name directly. The last two match only once both names are expanded to full paths.
    for (const char* name : {"", "(active)", "(ACTIVE)", "bright", "BRIGHT", "bright.pal", "c:\\data\\bright.pal"}) {
        begin_palette_job(ctx, 0, name);
        EXPECT_EQ(ctx.palette.active_palette, bright) << name;
        EXPECT_EQ(ctx.palette.active_palette_file, "bright") << name;
        end_palette_job(ctx, 0);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PaletteJob, AMissingPaletteShowsMessage14AndTheActiveOneStays) {
    begin_palette_job(ctx, 0, "gone");
    EXPECT_EQ(messages, std::vector<std::string>{"Specified palette file not found"});
    EXPECT_EQ(ctx.palette.active_palette, bright);
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    end_palette_job(ctx, 0);
    EXPECT_EQ(ctx.palette.active_palette, bright);
}

TEST_F(PaletteJob, WithNoPaletteActiveTheJobEndsWithNoneActive) {
    // Deactivating leaves an empty name and default colours, and the job must save and return that
    // state like any other.
    load_palette(ctx, "");
    begin_palette_job(ctx, 0, "cool");
    EXPECT_EQ(ctx.palette.active_palette[0], 1);
    end_palette_job(ctx, 0);
    EXPECT_EQ(ctx.palette.active_palette, all_colours(12));
    EXPECT_EQ(ctx.palette.active_palette_file, "");
}

TEST_F(PaletteJob, TheScreenIsKeptAndBroughtBackWhenAsked) {
    put_text(ctx, "before the job", 5, 1, 7);
    // This row is saved with the screen and comes back with it, so it ends up blank only if the
    // message row is cleared after the restore.
    put_text(ctx, "a message", 23, 1, 7);
    begin_palette_job(ctx, 1, "cool");
    clear_screen(ctx);
    put_text(ctx, "the job's picture", 5, 1, 7);
    // A cursor type other than 0, so that the change at the end of the job is visible.
    set_cursor_type(ctx, 2);
    end_palette_job(ctx, 1);
    EXPECT_TRUE(test::row_starts_with(tm, 5, "before the job"));
    EXPECT_TRUE(test::row_is(tm, 23, "")) << "the message row is cleared";
    EXPECT_EQ(ctx.output.device_status_table[0].command, device_close_command) << "slot 0 closed";
    EXPECT_EQ(ctx.output.device_status_table[1].command, 0);
    uint16_t row = 0, column = 0;
    uint8_t start = 0, end = 0;
    get_cursor(ctx, row, column, start, end);
    EXPECT_EQ(start, 16) << "cursor hidden (type 0)";

    // The help screen buffer still holds the first job's screen, so a restore that was not asked
    // for would bring the row 5 text back.
    begin_palette_job(ctx, 0, "cool");
    clear_screen(ctx);
    end_palette_job(ctx, 0);
    EXPECT_TRUE(test::row_is(tm, 5, "")) << "the screen stays as the job left it";
    EXPECT_EQ(ctx.output.device_status_table[1].command, device_close_command) << "slot 1 closed";
}

}  // namespace
}  // namespace vrx
