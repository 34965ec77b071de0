// Checking typed names with the user, and renaming files.
#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/screen/library_test_fixture.h"

namespace vrx {
namespace {

class NameChecks : public test::LibraryTest {};

TEST_F(NameChecks, GoodNameSaysNothing) {
    EXPECT_EQ(validate_file_name(ctx, "plan"), 0);
    EXPECT_TRUE(test::row_is(tm, 23, ""));
    EXPECT_TRUE(tm.tones().empty());
}

TEST_F(NameChecks, BadNamesAreShownUntilAKeyIsPressed) {
    struct Case { const char* name; const char* message; };
    const Case cases[] = {
        {"", "No file name specified"},
        {"abcdefghi", "Invalid file name"},
        {"a:", "Invalid file name"},
        {"abcdefghijk\\x", "Invalid file name"},
        {"aaaaaaaa\\bbbbbbbb\\cccccccc\\dddddddd\\eeeeeeee\\ffffffff\\gggggggg\\hhhhhhhh\\x",
         "Invalid file path"},
        {"a\\b\\", "Invalid file name"},
    };
    for (const Case& c : cases) {
        std::string shown;
        tm.on_wait([&](test::TestMachine& t) {
            shown = t.row_text(23);
            t.keys("x");
        });
        ctx.menu.help_location = 0x1234;
        EXPECT_EQ(validate_file_name(ctx, c.name), -1) << c.name;
        EXPECT_EQ(shown.substr(0, std::string(c.message).size()), c.message) << c.name;
        EXPECT_TRUE(test::row_is(tm, 23, "")) << c.name;  // cleared after the key
        EXPECT_EQ(ctx.menu.help_location, 0x1234);
    }
}

// The name a save writes: the whole of what was typed, with the data
// directory and the forced extension; a name the parser would cut short
// is refused with the invalid-name message and leaves no path.
TEST_F(NameChecks, ANameToWriteIsTakenWhole) {
    ctx.files.data_directory = "c:\\data\\";
    struct Case { const char* name; const char* path; };
    const Case cases[] = {
        {"alpha.x", "c:\\data\\alpha.wdf"},
        {"Alpha  ", "c:\\data\\alpha.wdf"},
        {"\\work\\alpha", "c:\\work\\alpha.wdf"},
        {"ab*cd", ""},
        {"ab cd", ""},
        {"ab?.x", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        tm.on_wait([&](test::TestMachine& t) {
            shown = t.row_text(23);
            t.keys("x");
        });
        FileBlock block;
        const bool good = *c.path != 0;
        EXPECT_EQ(validate_name_to_write(ctx, c.name, DIR_DATA, "=wdf", block), good ? 0 : -1) << c.name;
        EXPECT_EQ(block.path(), c.path) << c.name;
        EXPECT_EQ(shown.substr(0, 17), good ? "" : "Invalid file name") << c.name;
        EXPECT_TRUE(test::row_is(tm, 23, "")) << c.name;
    }
}

TEST_F(NameChecks, RenameKeepsTheDirectoryAndRefusesABadName) {
    tm.write_host_file("C", "work/old.wdf", "text");
    FileBlock block;
    block.set_path("c:\\work\\old.wdf");
    ASSERT_EQ(rename_file(ctx, block, "new", "=wdf"), 1);
    EXPECT_EQ(block.path(), "c:\\work\\new.wdf");
    EXPECT_EQ(tm.read_host_file("C", "work/new.wdf"), "text");
    tm.write_host_file("C", "work/bad.wdf", "");
    block.set_path("c:\\work\\bad.wdf");
    EXPECT_EQ(rename_file(ctx, block, "abcdefghij", "=wdf"), 0);
    EXPECT_EQ(ctx.files.file_status, FS_BAD_NAME);
    EXPECT_TRUE(tm.read_host_file("C", "work/bad.wdf").has_value());
}

}  // namespace
}  // namespace vrx
