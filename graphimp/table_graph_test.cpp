// A table laid into a graph definition's lines, or refused with a message
// that says where and why.
#include "graphimp/table_graph.h"

#include <gtest/gtest.h>

#include "platform/graph_file.h"

namespace vrx::graphimp {
namespace {

namespace gf = graph_file;

// Goes through the real text reader, so these tests cover the reading and the laying together. The
// two fixed names are the ones expected in the lines and the messages below.
TableGraph from(const std::string& text, const std::vector<std::string>& general = {}) {
    return graph_of_table(read_table_text(text), general, "sales.gdf", "SALES.CSV");
}

// A table of n rows below its first row: rows_of(2) is "Region,North", "R1,1" and "R2,2".
std::string rows_of(size_t n) {
    std::string text = "Region,North\n";
    for (size_t r = 1; r <= n; ++r) text += "R" + std::to_string(r) + "," + std::to_string(r) + "\n";
    return text;
}

TEST(TableGraph, EachPartGoesToItsLine) {
    // Three series and three rows, with an empty field in the middle of a row, one at the end of a
    // row, and a quoted label that holds a comma.
    const TableGraph g = from("Region,North,South,East\nQ1,12,7.50,-3\nQ2,,1e3,\n\"Q3, late\",0,,4\n");
    ASSERT_EQ(g.problem, "");
    ASSERT_EQ(g.lines.size(), gf::lines);
    EXPECT_EQ(g.lines[gf::name_line], "sales.gdf");
    EXPECT_EQ(g.lines[gf::series_name_index(0)], "North");
    EXPECT_EQ(g.lines[gf::series_name_index(2)], "East");
    // A fourth series the table does not have: its name line is there but blank.
    EXPECT_EQ(g.lines[gf::series_name_index(3)], "");
    EXPECT_EQ(g.lines[gf::label_index(2)], "Q3, late");
    EXPECT_EQ(g.lines[gf::value_index(0, 1)], "7.50") << "a number as the table writes it";
    EXPECT_EQ(g.lines[gf::value_index(1, 0)], "") << "an empty cell stays empty";
    EXPECT_EQ(g.lines[gf::value_index(2, 0)], "0");
    EXPECT_EQ(g.lines[gf::label_index(3)], "");
    // From the label of the first unused row to the end all must be blank. This also holds the
    // layout to keeping the three used rows ahead of that label.
    for (size_t i = gf::label_index(3); i < gf::lines; ++i) EXPECT_EQ(g.lines[i], "") << "line " << i + 1;
}

TEST(TableGraph, ATemplatesGeneralLinesStayButItsNameAndSeriesNames) {
    std::vector<std::string> general(gf::general_lines);
    // Each line carries its own number counted from 1, so an expected text below shows which
    // template line came through, and where.
    for (size_t i = 0; i < general.size(); ++i) general[i] = "template " + std::to_string(i + 1);
    const TableGraph g = from("x,A\nr,1\n", general);
    ASSERT_EQ(g.problem, "");
    EXPECT_EQ(g.lines[gf::name_line], "sales.gdf");
    EXPECT_EQ(g.lines[gf::title_line], "template 2");
    EXPECT_EQ(g.lines[gf::series_colour_index(0)], "template 18");
    EXPECT_EQ(g.lines[gf::series_name_index(0)], "A");
    EXPECT_EQ(g.lines[gf::series_name_index(1)], "") << "the template's name of a series the table has not";
    EXPECT_EQ(g.lines[39], "template 40");
}

TEST(TableGraph, ATableAGraphCannotHoldIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"nothing", "", "table file SALES.CSV is empty"},
        {"empty lines only", "\r\n\r\n", "table file SALES.CSV is empty"},
        {"labels alone", "Region\nQ1\nQ2\n", "table file SALES.CSV has no series: no column after the first holds anything"},
        {"nine series", "x,1,2,3,4,5,6,7,8,9\n", "table file SALES.CSV has 9 series; a graph holds at most 8"},
        {"a ninth series in a row", "x,a,b\nr,1,2,3,4,5,6,7,8,9\n",
         "table file SALES.CSV has 9 series; a graph holds at most 8"},
        {"61 rows", rows_of(61), "table file SALES.CSV has 61 rows; a graph holds at most 60"},
        {"a bad number", "x,a,b\nr,1,2\ns,3,4x\n", "line 3, column 3 of SALES.CSV: \"4x\" is not a number"},
        {"a number with a comma", "x,a\nr,\"1,5\"\n", "line 2, column 2 of SALES.CSV: \"1,5\" is not a number"},
        {"a number too large", "x,a\nr,1e16\n", "line 2, column 2 of SALES.CSV: \"1e16\" is not a number"},
        {"a label too long", "x,a\n" + std::string(133, 'L') + ",1\n",
         "line 2, column 1 of SALES.CSV: a text longer than 132 characters"},
        {"a quote never closed", "x,a\n\"r,1\n", "table file SALES.CSV has a quote at line 2 that is never closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableGraph g = from(c.text);
        EXPECT_EQ(g.problem, c.problem);
        // A refusal must not hand out a partly filled definition.
        EXPECT_TRUE(g.lines.empty());
    }
    // The largest sizes that still pass, next to the 61 rows and 9 series refused above.
    EXPECT_EQ(from(rows_of(60)).problem, "") << "60 rows fit";
    // The table has only its first row, so this also shows that a graph without rows is accepted.
    EXPECT_EQ(from("x,1,2,3,4,5,6,7,8\n").problem, "") << "8 series fit";
    // Fields 2 and 3 are empty in both records, so the highest column in use stays 1.
    EXPECT_EQ(from("x,a,,\nr,1,,\n").problem, "") << "empty columns at the end are no series";
}

}  // namespace
}  // namespace vrx::graphimp
