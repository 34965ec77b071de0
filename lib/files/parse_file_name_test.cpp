// The file name parser and the name helpers, as tables of cases.
#include "lib/files/file_names.h"
#include "lib/utilities/utilities_context.h"

#include <gtest/gtest.h>

#include "tests/harness/test_machine.h"
#include "tests/harness/case_names.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/joined.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

// One row of the parser table: the first three fields are the input, the rest is what must come
// back in the block, the status, the result and the flags.
struct ParseCase {
    const char* name;
    uint16_t selector;
    const char* type;
    const char* path;     // expected block name; "" when the parse fails
    uint16_t status;
    int rest;             // expected result position, -1 for failure
    bool type_added;
};

// A row is named by what it parses: PLAN_dot_TXT_type_eq_wdf.
std::string parse_case_name(const ::testing::TestParamInfo<ParseCase>& info) {
    const ParseCase& c = info.param;
    // The data directory adds no suffix, so rows that differ only in selector still get different
    // names, which GoogleTest requires within a suite.
    const char* directory = c.selector == DIR_SYSTEM ? "_system" : c.selector == DIR_NONE ? "_no_directory" : "";
    return test::joined(test::spelled(c.name), *c.type ? "_type_" : "", *c.type ? test::spelled(c.type) : "",
                        directory);
}
// GoogleTest finds this by argument-dependent lookup and uses it to show the row in a failure
// message, in place of a dump of the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.name << "\" type \"" << c.type << "\" selector " << c.selector;
}

// The members depend on their order: ctx is built from tm, and balance from both, so balance is
// also destroyed first, while the other two still exist.
class ParseFileName : public ::testing::TestWithParam<ParseCase> {
protected:
    test::TestMachine tm;
    Context ctx{tm.machine()};
    test::ContextBalance balance{tm, ctx};
};

TEST_P(ParseFileName, GivesThePathTheStatusAndTheRest) {
    const ParseCase& c = GetParam();
    // The two directories have different drives, so the expected path shows which prefix was used,
    // even where only its drive survives.
    ctx.files.data_directory = "c:\\vrx\\data\\";
    ctx.files.system_directory = "a:\\";
    FileBlock block;
    // The old path makes the failing rows meaningful: they expect "", which holds only if the
    // parser clears the block before giving up.
    block.set_path("left over");
    auto rest = parse_file_name(ctx, c.name, c.selector, c.type, block);
    EXPECT_EQ(block.path(), c.path);
    EXPECT_EQ(ctx.files.file_status, c.status);
    // Position 0 can't stand for failure, since it is a valid index, so a missing result is mapped
    // to -1.
    EXPECT_EQ(rest ? int(*rest) : -1, c.rest);
    EXPECT_EQ((block.flags & FB_TYPE_ADDED) != 0, c.type_added);
}

// Selector 0 takes the data directory, 256 the system directory and 4096 no prefix. In "work\plan"
// with 256, the typed directory leaves only "a:" of the prefix, giving "a:work\plan.wdf" with no
// backslash after the drive. The "=?df" row shows that '?' in a type code is copied without the
// '+' that a typed wild card needs.
INSTANTIATE_TEST_SUITE_P(Cases, ParseFileName, ::testing::Values(
    ParseCase{"plan", 0, "=wdf", "c:\\vrx\\data\\plan.wdf", FS_OK, 4, true},
    ParseCase{"PLAN.TXT", 0, "=wdf", "c:\\vrx\\data\\plan.wdf", FS_OK, 8, true},
    ParseCase{"plan.txt", 0, "wdf", "c:\\vrx\\data\\plan.txt", FS_OK, 8, false},
    ParseCase{"plan", 0, "wdf", "c:\\vrx\\data\\plan.wdf", FS_OK, 4, true},
    ParseCase{"plan.", 0, "wdf", "c:\\vrx\\data\\plan.", FS_OK, 5, false},
    ParseCase{"plan.", 0, "=wdf", "c:\\vrx\\data\\plan.wdf", FS_OK, 5, true},
    ParseCase{"\\work\\plan", 0, "=wdf", "c:\\work\\plan.wdf", FS_OK, 10, true},
    ParseCase{"a:plan", 0, "=wdf", "a:plan.wdf", FS_OK, 6, true},
    ParseCase{"*.*", 0, "+", "c:\\vrx\\data\\*.*", FS_OK, 3, false},
    ParseCase{"*.*", 0, "", "", FS_BAD_NAME, -1, false},
    ParseCase{"plan list", 0, "=wdf", "c:\\vrx\\data\\plan.wdf", FS_OK, 4, true},
    ParseCase{"abcdefgh.txt", 4096, "", "abcdefgh.txt", FS_OK, 12, false},
    ParseCase{"abcdefghi", 0, "=wdf", "", FS_BAD_NAME, -1, false},
    ParseCase{"abc.def", 4096, "", "abc.def", FS_OK, 7, false},
    ParseCase{"abc.defg", 0, "=wdf", "", FS_BAD_NAME, -1, false},
    ParseCase{"x?\\plan", 0, "+", "", FS_BAD_PATH, -1, false},
    ParseCase{"  ~~plan", 4096, "", "plan", FS_OK, 8, false},
    ParseCase{"", 0, "=wdf", "", FS_BAD_NAME, -1, false},
    ParseCase{"a:", 0, "=wdf", "", FS_BAD_NAME, -1, false},
    ParseCase{"work\\", 0, "=wdf", "", FS_BAD_NAME, -1, false},
    ParseCase{"setup", 256, "=$", "a:\\setup.$", FS_OK, 5, true},
    ParseCase{"work\\plan", 256, "=wdf", "a:work\\plan.wdf", FS_OK, 9, true},
    ParseCase{"plan", 0, "=?df", "c:\\vrx\\data\\plan.?df", FS_OK, 4, true},
    ParseCase{"plan", 0, "=w d", "c:\\vrx\\data\\plan.w", FS_OK, 4, true},
    ParseCase{"p+q", 4096, "", "p", FS_OK, 1, false}),
    parse_case_name);

TEST(ParseFileNameLimits, TypedPartAndWholePathHaveTheirLimits) {
    test::TestMachine tm;
    Context ctx{tm.machine()};
    FileBlock block;
    // 7 components of "abcdefgh\" make 63 characters; the 8th backslash passes 65.
    std::string deep;
    for (int i = 0; i < 7; ++i) deep += "abcdefgh\\";
    // The length is 63 at the last backslash, within 65, and the final "x" brings the path to 64.
    EXPECT_TRUE(parse_file_name(ctx, deep + "x", DIR_NONE, "", block));
    // The eighth component brings the length to 63 + 9 = 72 at its backslash, so the parse stops
    // there with FS_BAD_PATH, before reaching "x".
    EXPECT_FALSE(parse_file_name(ctx, deep + "abcdefgh\\x", DIR_NONE, "", block));
    EXPECT_EQ(ctx.files.file_status, FS_BAD_PATH);
    // A prefix and a typed part that together pass 77 characters.
    ctx.files.data_directory = "c:\\" + std::string(8, 'd') + "\\" + deep;
    // The prefix has 3 + 8 + 1 + 63 = 75 characters and "plan.wdf" has 8, so the sum of 83 is too
    // long although the typed part alone is short.
    EXPECT_FALSE(parse_file_name(ctx, "plan", DIR_DATA, "=wdf", block));
    // The status was FS_BAD_PATH after the previous parse, so this also shows that each call sets
    // it afresh.
    EXPECT_EQ(ctx.files.file_status, FS_BAD_NAME);
    EXPECT_EQ(block.path(), "");
}

// The parser joins prefix and typed part as they are and adds no separator, so whoever sets the
// directory must end it with a backslash.
TEST(ParseFileNameLimits, DataDirectoryWithoutItsBackslashRunsIntoTheName) {
    test::TestMachine tm;
    Context ctx{tm.machine()};
    ctx.files.data_directory = "c:\\vrx\\data";
    FileBlock block;
    ASSERT_TRUE(parse_file_name(ctx, "plan", DIR_DATA, "", block));
    EXPECT_EQ(block.path(), "c:\\vrx\\dataplan");
}

// The row "a.b.c" tells the helpers apart: the extension follows the last dot, the base ends at
// the first, and the display name joins the two as "a.c". In "c:\dir.x\plan" the dot belongs to
// the directory, so the extension is empty, but the stem still ends at that dot. The directory
// keeps its closing backslash or colon, which rename_file relies on when it puts a new name
// straight after it.
TEST(NameParts, TakeTheNameApart) {
    struct Case { const char* path; const char* display, *extension, *base, *stem, *directory; };
    const Case cases[] = {
        {"c:\\vrx\\data\\plan.wdf", "plan.wdf", "wdf", "plan", "c:\\vrx\\data\\plan", "c:\\vrx\\data\\"},
        {"a:plan", "plan", "", "plan", "a:plan", "a:"},
        {"a.b.c", "a.c", "c", "a", "a", ""},
        {"c:\\dir.x\\plan", "plan", "", "plan", "c:\\dir", "c:\\dir.x\\"},
        {"setup.$", "setup.$", "$", "setup", "setup", ""},
        {"", "", "", "", "", ""},
    };
    // The path is streamed into the checks because the rows share one test and a failure would not
    // otherwise say which row it came from.
    for (const Case& c : cases) {
        FileBlock block;
        block.set_path(c.path);
        EXPECT_EQ(display_name(block), c.display) << c.path;
        EXPECT_EQ(name_extension(block), c.extension) << c.path;
        EXPECT_EQ(name_base(block), c.base) << c.path;
        EXPECT_EQ(name_stem(block), c.stem) << c.path;
        EXPECT_EQ(name_directory(block), c.directory) << c.path;
        EXPECT_EQ(name_copy(block), c.path);
    }
}

// The lookup is case-sensitive: "WDF" gets the general name that unknown and empty extensions get,
// while "wdf" is a word definition. Paths from parse_file_name are already in lower case.
TEST(TypeName, ListingNamesOfExtensions) {
    const test::TestCase<const char*, std::string> cases[] = {
        {"wdf", "word definition"}, {"adf", "art definition"}, {"pal", "palette"},
        {"dat", "data - LUM"},      {"wks", "data - Lotus"},   {"pic", "picture - Lotus"},
        {"bwd", "backup file"},     {"bpa", "backup file"},    {"bbb", "backup file"},
        {"$", "DOS or system file"},  {"ct", "DOS or system file"}, {"dd", "DOS or system file"},
        {"%wd", "DOS or system file"}, {"", "DOS or system file"}, {"WDF", "DOS or system file"},
    };
    // The result is converted to std::string to match the expected type of the table.
    for (const auto& c : cases) EXPECT_TRUE(test::gives(c, std::string(type_name(c.input))));
}

}  // namespace
}  // namespace vrx
