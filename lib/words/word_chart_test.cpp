// Body lines of a word chart laid out at their tab positions.
#include "lib/words/word_chart.h"

#include <gtest/gtest.h>

namespace vrx::test {
namespace {

TEST(WordChartLayout, ColumnsStandAtTheirTabPositions) {
    struct Case {
        std::vector<std::string> columns;
        std::string bullet;
        uint16_t indent;
        std::string tabs;
        std::string laid_out;
    };
    const Case cases[] = {
        {{"Name", "Qty", "Price"}, "", 0, "10 20", "Name     Qty       Price"},
        {{"", "Jan", "10"}, "", 0, "5, 12", "    Jan    10"},               // a leading TAB: the first column empty
        {{"A long first column", "x"}, "", 0, "10", "A long first column x"},  // past its position: one blank
        {{"a", "b", "c"}, "", 0, "", std::string("a") + std::string(15, ' ') + "b" + std::string(15, ' ') + "c"},
        {{"a", "b", "c"}, "", 0, "8", std::string("a      b c")},             // more columns than positions
        {{"Item"}, "*", 2, "", "    * Item"},
        {{"x", "y"}, "", 0, "30 12 abc 200 6", std::string(29, ' ').replace(0, 1, "x") + "y"},  // 12, 200, 6 left out
        // Two columns never run together: one that would start right behind
        // the text so far follows after one blank.
        {{"", "Tabbed", "columns", "here"}, "", 0, "10 18 25", "         Tabbed  columns here"},
        {{"abc", "d"}, "", 0, "4", "abc d"},
        {{"abc", "d"}, "", 0, "5", "abc d"},  // a blank left before the position already
        {{"", "x"}, "-", 0, "3", "- x"},       // behind the bullet's own blank
        {{"", "x"}, "", 0, "1", "x"},          // nothing before the position
        // A position equal to the one before is left out: the third column
        // goes to 20, not after the second at 10.
        {{"a", "b", "c"}, "", 0, "10 10 20", "a        b         c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laid_out);
        ChartLine line;
        line.columns = c.columns;
        line.bullet = c.bullet;
        line.indent = c.indent;
        EXPECT_EQ(lay_out_line(line, tab_positions_of(c.tabs)), c.laid_out);
    }
}

// The pieces that hold text, each where the laid-out line has it, without
// the blanks around it: what a picture places one by one.
TEST(WordChartLayout, PiecesStandWhereTheLaidOutLineHasThem) {
    ChartLine line;
    line.columns = {" North  ", "", "12", "x y"};
    line.bullet = "->";
    line.indent = 1;
    const std::vector<uint16_t> tabs = tab_positions_of("14 20 30");
    const std::string laid_out = lay_out_line(line, tabs);
    const std::vector<LinePiece> pieces = lay_out_pieces(line, tabs);
    ASSERT_EQ(pieces.size(), 4u);
    const std::vector<std::pair<size_t, std::string>> expected = {{2, "->"}, {6, "North"}, {19, "12"}, {29, "x y"}};
    for (size_t k = 0; k < pieces.size(); ++k) {
        EXPECT_EQ(pieces[k].column, expected[k].first) << pieces[k].text;
        EXPECT_EQ(pieces[k].text, expected[k].second);
        EXPECT_EQ(laid_out.substr(pieces[k].column, pieces[k].text.size()), pieces[k].text);
    }
}

TEST(WordChartLayout, PaletteEntriesByTheirLetters) {
    EXPECT_EQ(palette_entry_of("A", 9), 0);
    EXPECT_EQ(palette_entry_of(" p", 9), 15);
    EXPECT_EQ(palette_entry_of("Q", 9), 9);
    EXPECT_EQ(palette_entry_of("", 9), 9);
    EXPECT_EQ(palette_entry_of("7", 9), 9);
}

}  // namespace
}  // namespace vrx::test
