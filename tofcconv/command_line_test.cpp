// The command tail into the three initial field values; the record layout;
// the line splitting of the converter's files.
#include "tofcconv/command_line.h"

#include <gtest/gtest.h>

#include "tofcconv/line_file.h"
#include "tofcconv/tofc_record.h"

namespace vrx::tofcconv {
namespace {

struct TailCase {
    const char* tail;
    const char* project;
    const char* destination;
    const char* mode;
};

TEST(CommandLine, WordsAndOption) {
    const TailCase cases[] = {
        {"", "", "", ""},
        {" PLAN C:\\SHOW /A", "PLAN", "C:\\SHOW", "A"},
        {"   plan c:\\show /o", "PLAN", "C:\\SHOW", "O"},   // leading blanks skipped, upper-cased
        {" PLAN", "PLAN", "", ""},
        {" PLAN  C:\\SHOW /A", "PLAN", "", "A"},          // a second blank makes the destination empty
        {" PLAN /A", "PLAN", "/A", ""},                   // the option is only seen behind a destination
        {" PLAN A: xx/o", "PLAN", "A:", "O"},
        {" PLAN A: /", "PLAN", "A:", ""},
    };
    for (const auto& c : cases) {
        ConversionFields f = parse_command_line(c.tail);
        EXPECT_EQ(f.project, c.project) << c.tail;
        EXPECT_EQ(f.destination, c.destination) << c.tail;
        EXPECT_EQ(f.mode, c.mode) << c.tail;
    }
}

TEST(TofcRecord, PaddedNameExtensionAndDescription) {
    EXPECT_EQ(make_tofc_record("PLAN", "Sales"), "PLAN    .gpcimage   Sales" + std::string(35, ' '));
    EXPECT_EQ(make_tofc_record("ABCDEFGH", std::string(40, 'd')), "ABCDEFGH.gpcimage   " + std::string(40, 'd'));
    EXPECT_EQ(make_tofc_record("CHART", "") ->size(), 60u);
    EXPECT_FALSE(make_tofc_record("ABCDEFGHI", "x"));
    EXPECT_FALSE(make_tofc_record("A", std::string(41, 'd')));
}

struct SplitCase {
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LineFile, LineEndsAndCtrlZ) {
    const SplitCase cases[] = {
        {"A\r\nB\nC\rD", {"A", "B", "C", "D"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A\r\n\x1A" "B\r\n", {"A"}},
        {"one, two\r\n\"quoted\"\r\n", {"one, two", "\"quoted\""}},  // commas and quotes are text
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_lines(c.bytes), c.lines) << c.bytes;
}

}  // namespace
}  // namespace vrx::tofcconv
