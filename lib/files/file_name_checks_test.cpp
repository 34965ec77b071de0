// Checking typed names with the user, and renaming files.
#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

class NameChecks : public test::LibraryTest {};

// A good name must return without waiting for a key: no operator is set here, the message row
// stays empty and no tone sounds.
TEST_F(NameChecks, GoodNameSaysNothing) {
    EXPECT_EQ(validate_file_name(ctx, "plan"), 0);
    EXPECT_TRUE(test::row_is(tm, 23, ""));
    EXPECT_TRUE(tm.tones().empty());
}

TEST_F(NameChecks, BadNamesAreShownUntilAKeyIsPressed) {
    // A name and the message it is refused with.
    const test::TestCase<const char*, const char*> cases[] = {
        {"", "No file name specified"},
        {"abcdefghi", "Invalid file name"},
        {"a:", "Invalid file name"},
        {"abcdefghijk\\x", "Invalid file name"},
        {"aaaaaaaa\\bbbbbbbb\\cccccccc\\dddddddd\\eeeeeeee\\ffffffff\\gggggggg\\hhhhhhhh\\x",
         "Invalid file path"},
        {"a\\b\\", "Invalid file name"},
    };
    for (const auto& c : cases) {
        std::string shown;
        tm.on_wait([&](test::TestMachine& t) {
            shown = t.row_text(23);
            t.keys("x");
        });
        ctx.menu.help_location = 0x1234;
        EXPECT_EQ(validate_file_name(ctx, c.input), -1) << c.input;
        EXPECT_TRUE(test::gives(c, shown.substr(0, std::string(c.expected).size())));
        EXPECT_TRUE(test::row_is(tm, 23, "")) << c.input;  // cleared after the key
        EXPECT_EQ(ctx.menu.help_location, 0x1234);
    }
}

// The name a save writes: the whole of what was typed, with the data
// directory and the forced extension; a name the parser would cut short
// is refused with the invalid-name message and leaves no path.
TEST_F(NameChecks, ANameToWriteIsTakenWhole) {
    ctx.files.data_directory = "c:\\data\\";
    // A typed name and the path it gives; empty when it is refused.
    const test::TestCase<const char*, const char*> cases[] = {
        {"alpha.x", "c:\\data\\alpha.wdf"},
        {"Alpha  ", "c:\\data\\alpha.wdf"},
        {"\\work\\alpha", "c:\\work\\alpha.wdf"},
        {"ab*cd", ""},
        {"ab cd", ""},
        {"ab?.x", ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        tm.on_wait([&](test::TestMachine& t) {
            shown = t.row_text(23);
            t.keys("x");
        });
        FileBlock block;
        const bool good = *c.expected != 0;
        EXPECT_EQ(validate_name_to_write(ctx, c.input, DIR_DATA, "=wdf", block), good ? 0 : -1) << c.input;
        EXPECT_TRUE(test::gives(c, block.path()));
        EXPECT_EQ(shown.substr(0, 17), good ? "" : "Invalid file name") << c.input;
        EXPECT_TRUE(test::row_is(tm, 23, "")) << c.input;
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
    // Ten characters are too many for an 8.3 base name, so the call fails and the file keeps its
    // old name.
    EXPECT_EQ(rename_file(ctx, block, "abcdefghij", "=wdf"), 0);
    EXPECT_EQ(ctx.files.file_status, FS_BAD_NAME);
    EXPECT_TRUE(tm.read_host_file("C", "work/bad.wdf").has_value());
}

}  // namespace
}  // namespace vrx
