// The status line: the four names, their fields and blank fill.
#include "lib/files/status_line.h"

#include "lib/screen/library_test_fixture.h"

namespace vrx {
namespace {

using StatusLineTest = test::LibraryTest;

TEST_F(StatusLineTest, EmptyNamesShowNone) {
    show_status_line(ctx, "");
    EXPECT_TRUE(test::row_is(tm, 25, "File: (none)    Project: (none)    Palette: (none)    Macro: (none)"));
    EXPECT_TRUE(test::attrs_are(tm, 25, 1, 5, 0x0F));   // labels in attr_normal
    EXPECT_TRUE(test::attrs_are(tm, 25, 7, 14, 0x07));  // values without the intensity bit
    EXPECT_TRUE(test::attrs_are(tm, 25, 62, 70, 0x07));
    EXPECT_EQ(ctx.status.current_file_name, "");
}

TEST_F(StatusLineTest, FileNamesSetTheCurrentAndTheLastFileName) {
    show_status_line(ctx, "C:\\WORK\\PLAN.WDF");
    EXPECT_TRUE(test::row_starts_with(tm, 25, "File: plan      Project:"));
    EXPECT_EQ(ctx.status.current_file_name, "plan");
    EXPECT_EQ(ctx.status.last_file_name, "plan");

    show_status_line(ctx, "setup.$");  // a system file changes only the current name
    EXPECT_TRUE(test::row_starts_with(tm, 25, "File: setup     Project:"));
    EXPECT_EQ(ctx.status.current_file_name, "setup");
    EXPECT_EQ(ctx.status.last_file_name, "plan");
}

TEST_F(StatusLineTest, ActiveNamesAndTheirFields) {
    ctx.status.active_project_name = "c:\\shows\\quarter.pro";
    ctx.palette.active_palette_file = "d:bright.pal";
    ctx.keys.active_macro_file = "(unnamed)";
    show_status_line(ctx, "longname.wdf");
    EXPECT_TRUE(test::row_is(tm, 25, "File: longname  Project: quarter   Palette: bright    Macro: (unnamed)"));
    ctx.keys.active_macro_file.clear();
    ctx.status.active_project_name.clear();
    show_status_line(ctx, "a.wdf");  // shorter values leave no trace of the longer ones
    EXPECT_TRUE(test::row_is(tm, 25, "File: a         Project: (none)    Palette: bright    Macro: (none)"));
}

TEST_F(StatusLineTest, NameThatDoesNotParseShowsNoneAndKeepsTheFileStatus) {
    ctx.files.file_status = FS_DISK_FULL;
    show_status_line(ctx, "*.wdf");
    EXPECT_TRUE(test::row_starts_with(tm, 25, "File: (none)"));
    EXPECT_EQ(ctx.files.file_status, FS_DISK_FULL);
}

}  // namespace
}  // namespace vrx
