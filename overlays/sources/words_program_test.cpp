// The Words program on the chart pages of its linked overlay file: a chart
// created, edited on the general and the body pages, saved and read back;
// whole lines kept by every text field; a three-column body shown at its
// tab positions in the palette's colours; the chart printed with CR LF and
// a closing form feed, within the paper's width and in pages; the menu's
// returns.
#include <gtest/gtest.h>

#include "lib/keys/key_codes.h"
#include "lib/output/printing.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/palette/palette_test_support.h"
#include "lib/screen/screen.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"
#include "overlays/sources/words_program_test_fixture.h"

namespace vrx::test {
namespace {

TEST_F(WordsProgramTest, ANewChartIsCreatedEditedOnBothKindsOfPageAndReadBack) {
    steps = {{"Enter image definition name -", "sales<Enter>"},
             {"Do you wish to use a template?", "n"},
             {"Chart page 1 of 5", "Quarterly sales<Enter>By region<Enter>Thousands<Enter><Enter>20 40<PgDn>"},
             {"Chart page 2 of 5", "North<Right>*<Right>1<Right>e<Enter><Left><Left><Left>South<F10>"}};
    EXPECT_EQ(create_word_chart(ctx), key::f10);
    EXPECT_TRUE(steps.empty());
    std::vector<std::string> lines = file_lines(tm.read_host_file("C", "sales.wdf"));
    ASSERT_EQ(lines.size(), word_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"sales.wdf", "Quarterly sales", "By region", "Thousands", "", "20 40"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 55, lines.begin() + 65),
              (std::vector<std::string>{"North", "*", "1", "E", "", "South", "", "", "", ""}));

    // Edited again: the header changed, the first body line deleted (F4).
    steps = {{"Chart page 1 of 5", "Sales by quarter<PgDn>"}, {"Chart page 2 of 5", "<F4><F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "sales"), key::f10);
    EXPECT_TRUE(steps.empty());
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "sales", chart));
    EXPECT_EQ(chart.header, "Sales by quarter");
    ASSERT_EQ(chart.body.size(), 1u);
    EXPECT_EQ(chart.body[0].columns, std::vector<std::string>{"South"});
    EXPECT_EQ(file_lines(tm.read_host_file("C", "sales.bwd"))[1], "Quarterly sales");  // the version before
}

// An imported page as wordimp writes it (every line empty but the body
// texts): Esc leaves the file untouched; F10 without a change writes the
// same lines, with the file's own name in line 1 as every definition file.
TEST_F(WordsProgramTest, AnImportedPageIsKeptAsItIsUnlessChanged) {
    const std::string imported = chart_file({{word_file::entry_index(0, 0), "North\t10"},
                                             {word_file::entry_index(1, 0), "South\t7"}});
    tm.write_host_file("C", "sales001.wdf", imported);
    steps = {{"Chart page 1 of 5", "<PgDn>"}, {"North", "<Esc>"}};
    EXPECT_EQ(edit_word_chart(ctx, "sales001"), key::esc);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(tm.read_host_file("C", "sales001.wdf"), imported);

    steps = {{"Chart page 1 of 5", "<F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "sales001"), key::f10);
    EXPECT_EQ(tm.read_host_file("C", "sales001.wdf"),
              chart_file({{word_file::name_line, "sales001.wdf"},
                          {word_file::entry_index(0, 0), "North\t10"},
                          {word_file::entry_index(1, 0), "South\t7"}}));
}

// Every text field of the pages holds a whole line of the file, 132
// characters: the most one read of the line reader keeps with its CR LF,
// and the longest body text wordimpc writes (a leading TAB and 131
// characters). The cursor passes over each on the way to F10.
TEST_F(WordsProgramTest, EveryTextFieldKeepsAWholeLineOfTheFilePassedOver) {
    const auto text = [](char c) { return std::string(132, c); };
    const std::vector<std::pair<size_t, std::string>> set = {
        {word_file::name_line, "long.wdf"},
        {word_file::header_line, text('h')},
        {word_file::subheader_line, text('s')},
        {word_file::first_footnote_line, text('f')},
        {word_file::first_footnote_line + 1, text('g')},
        {word_file::tabs_line, "10 " + text('9').substr(3)},
        {word_file::entry_index(0, word_file::text_of_entry), "\t" + text('a').substr(1)},
        {word_file::entry_index(0, word_file::note_of_entry), text('n')},
        {word_file::entry_index(1, word_file::text_of_entry), text('b')},
    };
    const std::string chart = chart_file(set);
    tm.write_host_file("C", "long.wdf", chart);
    steps = {{"Chart page 1 of 5", "<Enter><Enter><Enter><Enter><Enter><PgDn>"},
             {"Chart page 2 of 5", "<Down><Up><Right><Right><Right><Right><F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "long"), key::f10);
    EXPECT_TRUE(steps.empty());
    const std::vector<std::string> saved = file_lines(tm.read_host_file("C", "long.wdf"));
    ASSERT_EQ(saved.size(), word_file::lines);
    for (const auto& [index, line] : set) EXPECT_EQ(saved[index], line) << "line " << index + 1;
    EXPECT_EQ(tm.read_host_file("C", "long.wdf"), chart);
}

// Tab positions 10 10 20: the second 10 is left out, so the third column
// stands at 20; level 9 sets a line in by 18 columns. On the screen from
// column 2, on paper after the seven blanks.
TEST_F(WordsProgramTest, ShowAndPrintPutColumnsAndIndentsWhereTheChartSays) {
    tm.write_host_file("C", "cols.wdf", chart_file({{word_file::tabs_line, "10 10 20"},
                                                    {word_file::entry_index(0, 0), "a\tb\tc"},
                                                    {word_file::entry_index(1, 0), "Deep"},
                                                    {word_file::entry_index(1, word_file::indent_of_entry), "9"}}));
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "cols", chart));
    const std::string columns = "a        b         c", deep = std::string(18, ' ') + "Deep";
    steps = {{"Press ENTER to begin printing", "<Enter>"}};
    EXPECT_EQ(print_word_chart(ctx, chart), 1);
    EXPECT_NE(tm.printer_output().find("\r\n       " + columns + "\r\n       " + deep + "\r\n"), std::string::npos)
        << tm.printer_output();

    bool checked = false;
    tm.on_wait([&](TestMachine& t) {
        checked = true;
        EXPECT_EQ(t.row_text(6).substr(0, 1 + columns.size() + 1), " " + columns + " ");
        EXPECT_EQ(t.row_text(7).substr(0, 1 + deep.size() + 1), " " + deep + " ");
        t.keys("x");
    });
    show_word_chart(ctx, chart);
    EXPECT_TRUE(checked);
}

// A body whose 64 lines all hold text: F3 would push the last one off the
// end, so it is refused with a word, and the saved chart keeps all 64.
TEST_F(WordsProgramTest, F3OnAFullBodyIsRefusedAndEveryLineIsKept) {
    std::vector<std::pair<size_t, std::string>> body;
    for (size_t k = 0; k < word_file::entries; ++k)
        body.emplace_back(word_file::entry_index(k, 0), "line " + std::to_string(k + 1));
    tm.write_host_file("C", "full.wdf", chart_file(body));
    steps = {{"Chart page 1 of 5", "<PgDn>"},
             {"Chart page 2 of 5", "<F3>"},
             {"No room to insert: the last row is not empty", " "},
             {"line 1", "<F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "full"), key::f10);
    EXPECT_TRUE(steps.empty());
    const std::vector<std::string> lines = file_lines(tm.read_host_file("C", "full.wdf"));
    ASSERT_EQ(lines.size(), word_file::lines);
    EXPECT_EQ(lines[word_file::entry_index(0, 0)], "line 1");
    EXPECT_EQ(lines[word_file::entry_index(word_file::entries - 1, 0)], "line 64");
}

// In the body text Tab types the TAB that starts the next column.
TEST_F(WordsProgramTest, TabTypesAColumnBreakInTheBodyText) {
    steps = {{"Chart page 1 of 5", "<PgDn>"}, {"Chart page 2 of 5", "North<Tab>10<F10>"}};
    tm.write_host_file("C", "cols.wdf", chart_file({}));
    EXPECT_EQ(edit_word_chart(ctx, "cols"), key::f10);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(file_lines(tm.read_host_file("C", "cols.wdf")).at(word_file::entry_index(0, 0)), "North\t10");
}

TEST_F(WordsProgramTest, ShowTakesTheChartsOwnPaletteForItsTime) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"9", "blue"}, {"13", "magenta"}}));
    tm.write_host_file("C", "note.wdf", chart_file({{word_file::header_line, "Note"},
                                                    {word_file::palette_line, "bright"},
                                                    {word_file::entry_index(0, 0), "one"},
                                                    {word_file::entry_index(0, word_file::colour_of_entry), "b"}}));
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "note", chart));
    const auto before = ctx.palette.active_palette;
    tm.on_wait([&](TestMachine& t) {
        EXPECT_EQ(t.attr(2, 39), 9);   // the header in entry A of bright
        EXPECT_EQ(t.attr(6, 2), 13);   // the line in its own entry B
        t.keys("x");
    });
    show_word_chart(ctx, chart);
    EXPECT_EQ(ctx.palette.active_palette, before);
    EXPECT_EQ(ctx.palette.active_palette_file, "");
}

TEST_F(WordsProgramTest, EditOfAMissingChartOpensNoPages) {
    steps = {{"not found", "n"}};
    EXPECT_EQ(edit_word_chart(ctx, "nothere"), key::esc);
    EXPECT_FALSE(tm.read_host_file("C", "nothere.wdf"));
}

TEST_F(WordsProgramTest, ShowDrawsAThreeColumnBodyAtItsTabPositions) {
    tm.write_host_file("C", "price.wdf",
                       chart_file({{word_file::header_line, "Prices"},
                                   {word_file::tabs_line, "12 24"},
                                   {word_file::body_colour_line, "C"},
                                   {word_file::header_colour_line, "B"},
                                   {word_file::entry_index(0, 0), "Fruit\tQty\tPrice"},
                                   {word_file::entry_index(1, 0), "Apples\t3\t1.20"},
                                   {word_file::entry_index(2, 0), "Pears\t12\t0.90"},
                                   {word_file::first_footnote_line, "Prices of today"}}));
    ctx.palette.active_palette[1] = 14;  // B yellow
    ctx.palette.active_palette[2] = 10;  // C light green
    put_text(ctx, "before", 10, 1, 0x07);
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "price", chart));
    bool checked = false;
    tm.on_wait([&](TestMachine& t) {
        checked = true;
        EXPECT_EQ(t.row_text(2).find("Prices"), 37u);
        EXPECT_EQ(t.attr(2, 38), 14);
        // The body from column 2: each column at its tab position in the chart.
        EXPECT_EQ(t.row_text(6).substr(1, 30), "Fruit      Qty         Price  ");
        EXPECT_EQ(t.row_text(7).substr(1, 30), "Apples     3           1.20   ");
        EXPECT_EQ(t.row_text(8).substr(1, 30), "Pears      12          0.90   ");
        EXPECT_EQ(t.attr(7, 2), 10);
        EXPECT_TRUE(row_contains(t, 22, "Prices of today"));
        t.keys("x");
    });
    show_word_chart(ctx, chart);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(row_contains(tm, 10, "before"));  // the screen as it was
}

TEST_F(WordsProgramTest, PrintSendsTheChartWithCrLfAndAClosingFormFeed) {
    tm.write_host_file("C", "price.wdf",
                       chart_file({{word_file::header_line, "Prices"},
                                   {word_file::tabs_line, "8"},
                                   {word_file::entry_index(0, 0), "Fruit\tQty"},
                                   {word_file::entry_index(2, 0), "Pears\t12"},
                                   {word_file::first_footnote_line + 1, "Today"}}));
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "price", chart));
    steps = {{"Press ENTER to begin printing", "<Enter>"}};
    EXPECT_EQ(print_word_chart(ctx, chart), 1);
    EXPECT_EQ(tm.printer_output(),
              "\r\n\r\n\r\n       Prices\r\n\r\n\r\n       Fruit  Qty\r\n\r\n       Pears  12\r\n\r\n       Today\r\n\f");

    steps = {{"Press ENTER to begin printing", "<Esc>"}};
    tm.printer().written.clear();
    EXPECT_EQ(print_word_chart(ctx, chart), 0);
    EXPECT_EQ(tm.printer_output(), "");
}

// The printout keeps to the paper: no line wider than the printer, a
// longer one goes on at the next line (broken at a blank, set in as far as
// its own indent and bullet, or cut where it has no blank behind its own
// text), and the pages are the printouts' pages, each headed by the header
// and subheader.
TEST_F(WordsProgramTest, PrintKeepsToThePapersWidthAndBreaksItsPages) {
    std::string words;
    for (int k = 0; words.size() < 125; ++k) words += (k ? " word" : "word") + std::to_string(k);
    const std::string solid(134, 'x');
    WordChart chart;
    chart.header = "Header of a chart that is long enough to need a second line on the paper, as it is here.";
    chart.subheader = "Sub";
    chart.body.push_back(ChartLine{{words}, "*", 2, 2});
    chart.body.push_back(ChartLine{{solid}, "", 0, 2});
    chart.body.push_back(ChartLine{{"", std::string(40, 'y')}, "", 0, 2});  // at 60: blanks, then too long
    chart.tab_positions = {60};
    for (int k = 3; k < 64; ++k) chart.body.push_back(ChartLine{{"line " + std::to_string(k)}, "", 0, 2});
    chart.footnotes[0] = "Foot";
    steps = {{"Press ENTER to begin printing", "<Enter>"}};
    EXPECT_EQ(print_word_chart(ctx, chart), 1);
    const std::string out = tm.printer_output();
    ASSERT_TRUE(out.ends_with("\f"));

    std::vector<std::vector<std::string>> pages;
    for (size_t at = 0, ff; (ff = out.find('\f', at)) != std::string::npos; at = ff + 1) {
        pages.emplace_back();
        const std::string page = out.substr(at, ff - at);
        for (size_t from = 0, end; (end = page.find("\r\n", from)) != std::string::npos; from = end + 2)
            pages.back().push_back(page.substr(from, end - from));
        EXPECT_TRUE(page.empty() || page.ends_with("\r\n")) << "page " << pages.size() << " ends inside a line";
    }
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), printout_page_lines);
    EXPECT_LE(pages[1].size(), printout_page_lines);
    const std::vector<std::string> heading = {
        "", "", "", "       Header of a chart that is long enough to need a second line on the paper,",
        "       as it is here.", "       Sub", ""};
    for (const auto& page : pages) {
        ASSERT_GE(page.size(), heading.size());
        EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 7), heading);
        for (const std::string& line : page) EXPECT_LE(line.size(), printer_columns) << line;
    }
    // The long lines, whole over their printed lines.
    const std::vector<std::string>& first = pages[0];
    ASSERT_TRUE(first[7].starts_with("           * word0 "));
    std::string joined = first[7].substr(13), rest;
    size_t n = 8;
    for (; first[n].starts_with(std::string(13, ' ')); ++n) joined += " " + first[n].substr(13);
    EXPECT_EQ(joined, words);
    for (; first[n].starts_with("       x"); ++n) rest += first[n].substr(7);
    EXPECT_EQ(rest, solid);
    EXPECT_EQ(first[n], "       " + std::string(59, ' ') + std::string(14, 'y'));
    EXPECT_EQ(first[n + 1], "       " + std::string(26, 'y'));
    EXPECT_EQ(first[n + 2], "       line 3");
    EXPECT_EQ(pages[1].back(), "       Foot");
    EXPECT_EQ(pages[1][pages[1].size() - 3], "       line 63");
}

TEST_F(WordsProgramTest, EscDuringThePrintoutStopsItWithOneFormFeed) {
    WordChart chart;
    chart.header = "Long";
    for (int k = 0; k < 64; ++k) chart.body.push_back(ChartLine{{"line " + std::to_string(k)}, "", 0, 2});
    steps = {{"Press ENTER to begin printing", "<Enter><Esc>"}};
    EXPECT_EQ(print_word_chart(ctx, chart), 0);
    const std::string& out = tm.printer_output();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\f');
    EXPECT_EQ(out.find('\f'), out.size() - 1);
    EXPECT_EQ(out.find("line 63"), std::string::npos);
}

TEST_F(WordsProgramTest, TheMenuKeepsTheReturnsOfAProgram) {
    struct Case {
        std::vector<ProgramStep> steps;
        int result;
    };
    const Case cases[] = {
        {{{"Words:  Create  Edit  Show  Print  Image  Select option  Exit", "<Esc>"}}, 0},
        {{{"Words:", "e"}, {"Enter word chart name -", "<Esc>"}, {"Words:", "<Left><Left><Enter>"}}, 9},  // from Edit to Exit
        {{{"Words:", "<Left><Left><Enter>"}, {"Select option:", "<Esc>"}, {"Words:", "<Esc>"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        steps = c.steps;
        EXPECT_EQ(run_entry("ovwords", 1), c.result);
        EXPECT_TRUE(steps.empty());
    }
}

}  // namespace
}  // namespace vrx::test
