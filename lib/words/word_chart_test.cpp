// Word charts as the import utilities write them: a page opens with its
// text in the body entries and its general lines as they were, and saves
// back byte for byte; body lines laid out at their tab positions.
#include "lib/words/word_chart.h"

#include <array>

#include <gtest/gtest.h>

#include "lib/dialogs/library_test_fixture.h"
#include "lib/files/file_state.h"
#include "lib/forms/form_fields.h"
#include "lib/words/import_test_support.h"

namespace vrx::test {
namespace {

using ChartLines = std::array<machine::FarPtr, word_file::lines>;

std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A template of our own: a name, header, subheader, footnote, tabs and
// colours in the general lines, and a body that the import must not take.
std::string template_text() {
    std::vector<std::string> lines(word_file::lines);
    lines[0] = "plan.wdf";
    lines[1] = "Quarterly sales";
    lines[2] = "By region";
    lines[3] = "Figures in thousands";
    lines[5] = "20 40";
    lines[6] = "E";
    lines[54] = "kept as it is";
    lines[word_file::entry_index(0, 0)] = "template body";
    return lines_text(lines);
}

class WordChartTest : public DialogueTest {
protected:
    // Runs wordimp on the machine with the answers on its standard input.
    int import(const std::string& answers) { return run_wordimp(tm, answers); }
    ChartLines storage{};
    LineArray lines{storage};
};

TEST_F(WordChartTest, AnImportedPageOpensAsItIsAndSavesBackByteForByte) {
    struct Case {
        const char* templ;
        const char* header;
    };
    for (const Case& c : {Case{"", ""}, Case{"plan", "Quarterly sales"}}) {
        SCOPED_TRACE(c.templ);
        tm.write_host_file("C", "plan.wdf", template_text());
        tm.write_host_file("C", "in.txt", "North\t10\t12\n\nSouth\t7\t9\n");
        ASSERT_EQ(import("IN.TXT\n" + std::string(c.templ) + "\nC:\nSALES\n\n"), 0);
        const std::optional<std::string> imported = tm.read_host_file("C", "sales001.wdf");
        ASSERT_TRUE(imported);

        ASSERT_EQ(read_word_chart(ctx, "C:\\SALES001", DIR_NONE, lines), 0);
        EXPECT_EQ(line_text(ctx, lines, word_file::entry_index(0, 0)), "North\t10\t12");
        EXPECT_EQ(line_text(ctx, lines, word_file::entry_index(1, 0)), "");
        EXPECT_EQ(line_text(ctx, lines, word_file::entry_index(2, 0)), "South\t7\t9");
        EXPECT_EQ(line_text(ctx, lines, 54), *c.templ ? "kept as it is" : "");
        const WordChart chart = chart_from_lines(ctx, lines);
        EXPECT_EQ(chart.header, c.header);
        ASSERT_EQ(chart.body.size(), 3u);  // up to the last entry with text
        EXPECT_EQ(chart.body[2].columns, (std::vector<std::string>{"South", "7", "9"}));
        EXPECT_TRUE(chart.body[1].columns == std::vector<std::string>{""});

        ASSERT_EQ(write_word_chart(ctx, "C:\\SALES001", DIR_NONE, lines), 0);
        EXPECT_EQ(tm.read_host_file("C", "sales001.wdf"), imported);
        EXPECT_EQ(tm.read_host_file("C", "sales001.bwd"), imported);  // the version before, as its backup
        lines_free(ctx, lines);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(WordChartTest, AShortFileIsRefused) {
    tm.write_host_file("C", "short.wdf", lines_text(std::vector<std::string>(word_file::lines - 1)));
    EXPECT_EQ(read_word_chart(ctx, "C:\\SHORT", DIR_NONE, lines), -1);
    EXPECT_EQ(messages, std::vector<std::string>{"Incorrect file size"});
}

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

TEST(WordChartLayout, PaletteEntriesByTheirLetters) {
    EXPECT_EQ(palette_entry_of("A", 9), 0);
    EXPECT_EQ(palette_entry_of(" p", 9), 15);
    EXPECT_EQ(palette_entry_of("Q", 9), 9);
    EXPECT_EQ(palette_entry_of("", 9), 9);
    EXPECT_EQ(palette_entry_of("7", 9), 9);
}

}  // namespace
}  // namespace vrx::test
