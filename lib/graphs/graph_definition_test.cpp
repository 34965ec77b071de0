// Graph definitions read from their lines and written back: every part at
// its line, numbers read as numbers, and a file written back byte for
// byte.
#include "lib/graphs/graph_definition.h"

#include <gtest/gtest.h>

#include "lib/screen/library_test_fixture.h"
#include "lib/files/file_access.h"
#include "lib/files/line_file.h"

namespace vrx {
namespace {

namespace gf = graph_file;

// Tests the reading and writing of graph definitions on plain vectors of line texts, and at the
// end through a real file on the test machine. Most cases start from empty_lines or sales_lines,
// change a line or two, and compare either single parts of the definition or the whole vector of
// lines. Comparing whole vectors also shows that no other line was touched. The number tests come
// first because the definition tests rely on what counts as a number.
std::vector<std::string> empty_lines() { return std::vector<std::string>(gf::lines); }

// A small graph: three rows by two series, the second row's first cell
// empty, the third row's second cell 0.
std::vector<std::string> sales_lines() {
    std::vector<std::string> l = empty_lines();
    l[gf::name_line] = "sales.gdf";
    l[gf::title_line] = "Sales";
    l[gf::subtitle_line] = "By quarter";
    l[gf::footnote_line] = "In thousands";
    // In lower case, as is the axes' letter below, so that reading has to accept either case.
    l[gf::chart_type_line] = "h";
    l[gf::category_title_line] = "Quarter";
    l[gf::value_title_line] = "Units";
    // Only this end of the scale is given; the other end and the step must come out as none.
    l[gf::scale_to_line] = "50";
    l[gf::legend_line] = "B";
    l[gf::axes_colour_line] = "k";
    l[gf::series_name_index(0)] = "North";
    l[gf::series_name_index(1)] = "South";
    // The first series has no letter, so its colour must come from the default.
    l[gf::series_colour_index(1)] = "P";
    // Label, first series, second series. The empty cell and the "0" stand for the difference
    // between no value and a value of zero.
    const char* cells[3][3] = {{"Q1", "12", "-3.5"}, {"Q2", "", "1.5E+1"}, {"Q3", "7", "0"}};
    for (size_t r = 0; r < 3; ++r) {
        l[gf::label_index(r)] = cells[r][0];
        for (size_t s = 0; s < 2; ++s) l[gf::value_index(r, s)] = cells[r][s + 1];
    }
    return l;
}

TEST(GraphNumbers, ANumberIsAWholeDecimalRealAndEmptyIsNoValue) {
    struct Case {
        const char* text;
        gf::NumberKind kind;
        double value;
    };
    using enum gf::NumberKind;
    // The limits are among the cases: 1e15 is still a number and 2e15 is not, and 1e999 and
    // 1e-400, beyond what a double holds, are refused rather than turned into infinity or zero.
    // Blanks around a number make it no number.
    const Case cases[] = {
        {"12", number, 12},         {"-0.5", number, -0.5},      {"1.5E+3", number, 1500},
        {".25", number, 0.25},      {"5.", number, 5},           {"+7", number, 7},
        {"2e-3", number, 0.002},    {"1e15", number, 1e15},      {"0", number, 0},
        {"", empty, 0},             {"--", not_a_number, 0},     {"1,5", not_a_number, 0},
        {" 12", not_a_number, 0},   {"12 ", not_a_number, 0},    {"1e999", not_a_number, 0},
        {"2e15", not_a_number, 0},  {"E5", not_a_number, 0},     {"1e", not_a_number, 0},
        {".", not_a_number, 0},     {"1.2.3", not_a_number, 0},  {"-", not_a_number, 0},
        {"0x10", not_a_number, 0},  {"1e-400", not_a_number, 0}, {"12abc", not_a_number, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const gf::NumberText n = gf::read_number(c.text);
        EXPECT_EQ(n.kind, c.kind);
        // For the other kinds the 0 in the table only fills the field and is not compared.
        if (c.kind == number) {
            EXPECT_DOUBLE_EQ(n.value, c.value);
        }
    }
}

TEST(GraphNumbers, AWrittenNumberReadsBackAsItself) {
    // 0.1 and 2.0 / 3 have no exact binary form, so the text must carry enough digits to give the
    // same double again.
    for (double v : {0.0, -0.0, 1.5, -20.0, 0.1, 1e15, -1e15, 123456.789, 1e-7, 2.0 / 3}) {
        const std::string text = gf::number_text(v);
        SCOPED_TRACE(text);
        // Negative zero must lose its sign in the text; the comparison below still holds, since
        // 0.0 and -0.0 are equal.
        EXPECT_NE(text, "-0");
        const gf::NumberText n = gf::read_number(text);
        ASSERT_EQ(n.kind, gf::NumberKind::number);
        // Exact equality, not EXPECT_DOUBLE_EQ, which would let a difference in the last digits
        // pass.
        EXPECT_EQ(n.value, v);
    }
}

TEST(GraphDefinitionLines, EveryPartIsReadFromItsLine) {
    const GraphDefinition g = graph_from_lines(sales_lines());
    EXPECT_EQ(g.title, "Sales");
    EXPECT_EQ(g.subtitle, "By quarter");
    EXPECT_EQ(g.footnote, "In thousands");
    EXPECT_EQ(g.type, ChartType::horizontal_bars);  // "h" in either case
    EXPECT_EQ(g.category_title, "Quarter");
    EXPECT_EQ(g.value_title, "Units");
    EXPECT_FALSE(g.scale.from);
    // An optional without a value is unequal to any number, so this also checks that one is there.
    EXPECT_EQ(g.scale.to, 50.0);
    EXPECT_FALSE(g.scale.step);
    EXPECT_EQ(g.legend, LegendPlace::bottom);
    EXPECT_EQ(g.colours.title, 0);
    EXPECT_EQ(g.colours.axes, 10);  // K
    // ASSERT stops the test here, before the indexes below could run past a shorter table.
    ASSERT_EQ(g.series.size(), 2u);
    EXPECT_EQ(g.series[0].name, "North");
    EXPECT_EQ(g.series[0].colour, 4);   // its empty line: E
    EXPECT_EQ(g.series[1].colour, 15);  // P
    ASSERT_EQ(g.rows.size(), 3u);
    EXPECT_EQ(g.rows[1].label, "Q2");
    EXPECT_EQ(g.rows[0].values[0], 12.0);
    EXPECT_EQ(g.rows[0].values[1], -3.5);
    EXPECT_FALSE(g.rows[1].values[0]) << "an empty cell is no value";
    EXPECT_EQ(g.rows[1].values[1], 15.0);
    EXPECT_EQ(g.rows[2].values[1], 0.0) << "a zero is a value";
}

TEST(GraphDefinitionLines, TheTableRunsToTheLastRowAndSeriesInUse) {
    struct Case {
        const char* what;
        size_t line;
        const char* text;
        size_t series, rows;
    };
    // Each count is the last index in use plus one: a cell at row 4, series 7 gives 5 rows and 8
    // series, all the others being empty. The cell with "x" counts although it gives no value.
    const Case cases[] = {
        {"nothing", 0, "", 0, 0},
        {"a name of the third series", gf::series_name_index(2), "West", 3, 0},
        {"a cell of the last series", gf::value_index(4, 7), "1", 8, 5},
        {"a label of the last row", gf::label_index(59), "Dec", 0, 60},
        {"a cell that is not a number", gf::value_index(9, 1), "x", 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> l = empty_lines();
        l[c.line] = c.text;
        const GraphDefinition g = graph_from_lines(l);
        EXPECT_EQ(g.series.size(), c.series);
        EXPECT_EQ(g.rows.size(), c.rows);
    }
}

TEST(GraphDefinitionLines, LettersNotKnownAreTheDefaults) {
    std::vector<std::string> l = empty_lines();
    l[gf::chart_type_line] = "Q";
    l[gf::legend_line] = "?";
    // Z is a letter but lies past P, the last palette entry.
    l[gf::title_colour_line] = "Z";
    const GraphDefinition g = graph_from_lines(l);
    EXPECT_EQ(g.type, ChartType::vertical_bars);
    EXPECT_EQ(g.legend, LegendPlace::right);
    EXPECT_EQ(g.colours.title, 0);
    // Upper and lower case are mixed, and the blank before "p" must be skipped; H is covered by
    // the sales graph.
    for (auto [letter, type] : {std::pair{"v", ChartType::vertical_bars}, {"S", ChartType::stacked_bars},
                                {"l", ChartType::lines}, {"A", ChartType::areas}, {" p", ChartType::pie}}) {
        l[gf::chart_type_line] = letter;
        EXPECT_EQ(graph_from_lines(l).type, type) << letter;
    }
}

// Whatever the lines hold, written back they are the same: texts of no
// meaning to the graph, numbers as typed, letters not known, lines past
// the table.
TEST(GraphDefinitionLines, ReadAndWrittenBackTheLinesAreTheSame) {
    struct Case {
        const char* what;
        size_t line;
        const char* text;
    };
    // Each text either reads as the same value as the one that would be written, such as "12.50"
    // for 12.5, or means nothing to the graph. The lone blank lies outside the small table, so it
    // also makes the table grow to 6 rows and 7 series, and the new series must not get palette
    // letters on their empty lines.
    const Case cases[] = {
        {"a number with more digits than it needs", gf::value_index(0, 0), "12.50"},
        {"a number in another spelling", gf::value_index(2, 1), "+0e0"},
        {"a cell that is not a number", gf::value_index(1, 0), "n/a"},
        {"a lone blank in a cell", gf::value_index(5, 6), " "},
        {"a step that is not a number", gf::scale_step_line, "--"},
        {"a chart type not known", gf::chart_type_line, "x"},
        {"a lower-case palette letter", gf::series_colour_index(0), "e"},
        {"a palette letter of a series not in use", gf::series_colour_index(7), "A"},
        {"a palette letter after blanks", gf::title_colour_line, "  A"},
        {"a line the graph does not use", 36, "kept"},
        {"a label with trailing blanks", gf::label_index(2), "Q3  "},
        {"a line of 134 characters", gf::footnote_line, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> l = sales_lines();
        // The long text is made here and found by the start of its description, so that wording
        // must stay as it is in the table.
        l[c.line] = std::string(c.what).starts_with("a line of 134") ? std::string(134, 'x') : c.text;
        EXPECT_EQ(lines_from_graph(graph_from_lines(l)), l);
    }
}

TEST(GraphDefinitionLines, ANewDefinitionIsWrittenAtItsLines) {
    // Without lines of its own the definition is written over empty ones.
    GraphDefinition g;
    g.title = "Rain";
    g.type = ChartType::pie;
    g.legend = LegendPlace::none;
    g.scale.step = 2.5;
    // Entry 9 is not the second series' default, which is 5, so it has to appear as J.
    g.series = {{"Millimetres", default_series_colour(0)}, {"Days", 9}};
    GraphRow row;
    row.label = "May";
    row.values[0] = 61.25;
    row.values[1] = std::nullopt;
    // The empty row in front holds its place, so "May" belongs in the second row's lines.
    g.rows = {GraphRow{}, row};
    const std::vector<std::string> l = lines_from_graph(g);
    ASSERT_EQ(l.size(), gf::lines);
    std::vector<std::string> expected = empty_lines();
    expected[gf::title_line] = "Rain";
    expected[gf::chart_type_line] = "P";
    expected[gf::legend_line] = "N";
    expected[gf::scale_step_line] = "2.5";
    expected[gf::series_name_index(0)] = "Millimetres";  // its palette entry the default: the line stays empty
    expected[gf::series_name_index(1)] = "Days";
    expected[gf::series_colour_index(1)] = "J";
    expected[gf::label_index(1)] = "May";
    expected[gf::value_index(1, 0)] = "61.25";
    EXPECT_EQ(l, expected);
    const GraphDefinition back = graph_from_lines(l);
    // Still two: the empty first row is kept because a later one is in use.
    EXPECT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[1].values[0], 61.25);
}

TEST(GraphDefinitionLines, ChangedPartsAloneAreWrittenOverTheLinesRead) {
    const std::vector<std::string> read = sales_lines();
    GraphDefinition g = graph_from_lines(read);
    // The new value replaces "12"; the cells left alone, "-3.5" among them, must keep their text.
    g.rows[0].values[0] = 13;
    g.rows[1].values[1] = std::nullopt;
    g.type = ChartType::lines;
    // Its lines are not removed, as the count is fixed; they must be emptied, the "0" included.
    g.rows.pop_back();  // the last row dropped
    std::vector<std::string> expected = read;
    expected[gf::value_index(0, 0)] = "13";
    expected[gf::value_index(1, 1)] = "";
    expected[gf::chart_type_line] = "L";
    for (size_t k = 0; k < gf::row_lines; ++k) expected[gf::label_index(2) + k] = "";
    EXPECT_EQ(lines_from_graph(g), expected);
}

TEST(GraphDefinitionLines, LinesThatMustHoldNumbersAndDoNotAreFound) {
    std::vector<std::string> l = sales_lines();
    EXPECT_TRUE(lines_not_numbers(l).empty());
    l[gf::scale_from_line] = "low";
    l[gf::value_index(1, 0)] = "--";
    l[gf::value_index(59, 7)] = "1e99";
    // It must not be reported, though the same text in a cell is.
    l[gf::label_index(3)] = "--";  // a label is a text
    // The order matters as well: the scale's line first, then the cells by row. "1e99" is found
    // because it is too large.
    EXPECT_EQ(lines_not_numbers(l),
              (std::vector<size_t>{gf::scale_from_line, gf::value_index(1, 0), gf::value_index(59, 7)}));
}

// Through the line-file operations, as the Graphs program keeps it: read,
// the definition made and written back, saved; the file is the same.
class GraphFileTest : public test::LibraryTest {
protected:
    void SetUp() override { install_critical_error_handler(ctx); }
    // Frees the strings the test put into the array last.
    void TearDown() override { lines_free(ctx, array); }

    // Copies the strings out of the machine's memory, so the result stays valid after lines_free.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (machine::FarPtr p : array) out.push_back(tm->memory.read_string(p));
        return out;
    }

    // Must be declared before array, which is built over it: members are initialised in the order
    // of their declaration.
    std::vector<machine::FarPtr> storage = std::vector<machine::FarPtr>(gf::lines);
    LineArray array{storage};
};

TEST_F(GraphFileTest, AFileReadAndSavedBackIsTheSameByteForByte) {
    std::vector<std::string> l = sales_lines();
    // Reads as 12 but is spelled differently from "12", so a rewritten cell would show in the
    // bytes.
    l[gf::value_index(0, 0)] = "12.0";
    l[33] = "a line of its own";
    std::string bytes;
    for (const std::string& line : l) bytes += line + "\r\n";
    tm.write_host_file("C", "sales.gdf", bytes);
    ASSERT_EQ(read_line_file(ctx, "sales", DIR_DATA, gf::type_code, array), 0);
    const std::vector<std::string> written = lines_from_graph(graph_from_lines(texts()));
    // The strings read must be freed before the loop overwrites the pointers to them.
    lines_free(ctx, array);
    for (size_t i = 0; i < written.size(); ++i) array[i] = dup_string(ctx, written[i]);
    // Has to come before the save, which takes the backup type from the context.
    set_backup_type(ctx, gf::type_code);
    ASSERT_EQ(write_line_file(ctx, "sales", DIR_DATA, gf::type_code, ctx.line_files.backup_type_code, array), 0);
    EXPECT_EQ(tm.read_host_file("C", "sales.gdf"), bytes);
    // The backup holds the file as it was before the save, here the same bytes.
    EXPECT_EQ(tm.read_host_file("C", "sales.bgd"), bytes);
}

}  // namespace
}  // namespace vrx
