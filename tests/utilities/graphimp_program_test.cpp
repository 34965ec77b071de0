// graphimp run as a program: the dialogue on piped standard input, the
// graph definition it leaves on the mapped drive, and the tables it
// refuses, each with its message, status 1 and no file.
#include <gtest/gtest.h>

#include "tests/utilities/run_program.h"

namespace vrx::test {
namespace {

// Checks graphimp from its four answers (table, template, destination, graph name) to the 580-line
// definition it writes. Each test puts its input files in a temporary directory mapped as drive C,
// runs the program through the fixture and picks lines of the result by index. The indexes follow
// one layout: 40 general lines, with two lines for each series from index 16, then 60 rows of nine
// lines, a label and eight values. gtest builds a new fixture for each test, so no files pass from
// one test to another.
class GraphImport : public ::testing::Test {
protected:
    TempDir c{"graphimp-c"}, a{"graphimp-a"};
    std::vector<std::pair<std::string, std::string>> environment() const {
        return {{"VRX_DRIVES", "C=" + c.str() + ";A=" + a.str()}};
    }
    ProgramRun run(const std::string& answers) { return run_program(GRAPHIMP_PROGRAM, {}, environment(), answers); }
};

// The header quotes a name that holds a comma and row Q2 leaves South empty, so both must keep
// their column. The empty second answer means no template.
TEST_F(GraphImport, ACsvTableBecomesAGraphDefinition) {
    write_host_file(c.path() / "SALES.CSV",
                    "Region,North,South,\"East, coast\"\r\nQ1,12,7,3\r\nQ2,10,,4\r\nQ3,14,6,8\r\nQ4,18,11,5\r\n");
    const ProgramRun r = run("SALES.CSV\n\nA:\nSales\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Opening output file A:\\Sales.gdf\n"), std::string::npos) << r.out;
    // A missing file gives an empty path, then no lines, so the size check stops the test before
    // any index is used.
    const std::vector<std::string> lines = crlf_lines(read_host_file(find_ignoring_case(a.path(), "SALES.GDF")));
    ASSERT_EQ(lines.size(), 580u);
    EXPECT_EQ(lines[0], "sales.gdf");
    EXPECT_EQ(lines[16], "North");
    EXPECT_EQ(lines[20], "East, coast");
    EXPECT_EQ(lines[40], "Q1");
    EXPECT_EQ(lines[41], "12");
    EXPECT_EQ(lines[49], "Q2");
    // Series s of row r, with r from 0, is at 40 + 9r + s: South is series 2 and Q2 is row 1,
    // hence 40 + 9 + 2 = 51.
    EXPECT_EQ(lines[51], "") << "an empty cell";
    EXPECT_EQ(lines[67], "Q4");
    EXPECT_EQ(lines[70], "5");
    // Index 76 = 40 + 4 * 9 is the label of a fifth row, which the table lacks: unused rows stay
    // as empty lines.
    EXPECT_EQ(lines[76], "");
}

TEST_F(GraphImport, ATemplateGivesTheGeneralLinesAndAGraphReplacedStaysAsItsBackup) {
    std::string tpl;
    for (int i = 1; i <= 580; ++i) tpl += "line " + std::to_string(i) + "\r\n";
    write_host_file(c.path() / "PLAIN.GDF", tpl);
    write_host_file(c.path() / "RAIN.TXT", "Month\tmm\nMay\t61.5\n");
    write_host_file(c.path() / "RAIN.GDF", "an older graph\r\n");
    const ProgramRun r = run("RAIN.TXT\nPLAIN\n\nRAIN\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = crlf_lines(read_host_file(find_ignoring_case(c.path(), "RAIN.GDF")));
    ASSERT_EQ(lines.size(), 580u);
    EXPECT_EQ(lines[0], "rain.gdf");
    EXPECT_EQ(lines[1], "line 2");
    EXPECT_EQ(lines[17], "line 18") << "the template's palette entry of series 1";
    EXPECT_EQ(lines[16], "mm");
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[39], "line 40");
    EXPECT_EQ(lines[40], "May");
    EXPECT_EQ(lines[41], "61.5");
    EXPECT_EQ(lines[42], "") << "the template's table is not taken";
    EXPECT_EQ(read_host_file(find_ignoring_case(c.path(), "RAIN.BGD")), "an older graph\r\n");
}

// The cases share one directory, so a file left by any of them also shows in the final listing.
TEST_F(GraphImport, WhatItRefusesItTellsAndWritesNothing) {
    write_host_file(c.path() / "EMPTY.CSV", "");
    write_host_file(c.path() / "WIDE.CSV", "x,1,2,3,4,5,6,7,8,9\n");
    std::string long_table = "x,a\n";
    for (int r = 1; r <= 61; ++r) long_table += "r" + std::to_string(r) + ",1\n";
    write_host_file(c.path() / "LONG.CSV", long_table);
    write_host_file(c.path() / "BAD.CSV", "x,a,b\nQ1,1,2\nQ2,3,three\n");
    write_host_file(c.path() / "GOOD.CSV", "x,a\nr,1\n");
    write_host_file(c.path() / "SHORT.GDF", "only\r\nthree\r\nlines\r\n");
    struct Case {
        const char* what;
        std::string answers;
        std::string err;
    };
    // Line and column in the bad-number message count from 1 and include the header and the label
    // column. Q: is absent from the drive map, so that output can't be opened.
    const Case cases[] = {
        {"an empty file", "EMPTY.CSV\n\n\nG\n", "table file EMPTY.CSV is empty"},
        {"too many series", "WIDE.CSV\n\n\nG\n", "table file WIDE.CSV has 9 series; a graph holds at most 8"},
        {"too many rows", "LONG.CSV\n\n\nG\n", "table file LONG.CSV has 61 rows; a graph holds at most 60"},
        {"a bad number", "BAD.CSV\n\n\nG\n", "line 3, column 3 of BAD.CSV: \"three\" is not a number"},
        {"no table", "NONE.CSV\n\n\nG\n", "can't open table file NONE.CSV"},
        {"no table name", "\n\n\nG\n", "table file name must be supplied"},
        {"a short template", "GOOD.CSV\nSHORT\n\nG\n", "template file SHORT.gdf has fewer than 40 lines"},
        {"no template", "GOOD.CSV\nNONE\n\nG\n", "can't open template file NONE.gdf"},
        {"a long name", "GOOD.CSV\n\n\nNINECHARS\n", "graph name longer than 8 characters"},
        {"a name that is no name", "GOOD.CSV\n\n\nA.B\n", "graph name A.B is not a file name"},
        {"no name", "GOOD.CSV\n\n\n\n", "graph name must be supplied"},
        {"input that ends", "GOOD.CSV\n\n", "input ended before all questions were answered"},
        {"no destination", "GOOD.CSV\n\nQ:\\\nG\n", "can't open output file Q:\\G.gdf"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ProgramRun r = run(k.answers);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "graphimp: " + k.err + "\n");
        EXPECT_TRUE(find_ignoring_case(c.path(), "G.GDF").empty());
    }
    std::vector<std::string> names = upper_names(c.path());
    // The exact listing also catches a stray temporary or backup file, which the search for G.GDF
    // would miss.
    EXPECT_EQ(names, (std::vector<std::string>{"BAD.CSV", "EMPTY.CSV", "GOOD.CSV", "LONG.CSV", "SHORT.GDF", "WIDE.CSV"}));
}

}  // namespace
}  // namespace vrx::test
