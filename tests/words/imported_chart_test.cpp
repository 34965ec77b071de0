// Word charts as the import utilities write them: a page opens with its
// text in the body entries and its general lines as they were, and saves
// back byte for byte.
#include "lib/words/word_chart.h"

#include <array>

#include <gtest/gtest.h>

#include "lib/files/dialogue_test_fixture.h"
#include "lib/files/file_state.h"
#include "lib/forms/form_fields.h"
#include "tests/words/import_on_machine.h"

namespace vrx::test {
namespace {

using ChartLines = std::array<machine::FarPtr, word_file::lines>;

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

}  // namespace
}  // namespace vrx::test
