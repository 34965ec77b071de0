// The Words program on the chart pages of its linked overlay file: a chart
// created, edited on the general and the body pages, saved and read back;
// a three-column body shown at its tab positions in the palette's colours;
// the chart printed with CR LF and a closing form feed; the menu's returns.
#include <gtest/gtest.h>

#include "lib/overlays/overlay_loader.h"
#include "lib/palette/palette_test_support.h"
#include "lib/screen/screen.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"
#include "overlays/sources/system_overlay_test_fixture.h"

namespace vrx::test {
namespace {

// One wait of the user: what the screen shows then, and the keys typed.
struct Step {
    // Looked for anywhere on the screen, so a part of a prompt or of a row is enough.
    std::string shows;
    // Typed in one go; names in angle brackets stand for special keys.
    std::string keys;
};

// Builds a whole definition file: the lines not named in set stay empty, and each line, the last
// included, ends with CR LF. An index must be below word_file::lines, and of two texts for one
// index the later stays.
std::string chart_file(const std::vector<std::pair<size_t, std::string>>& set) {
    std::vector<std::string> lines(word_file::lines);
    for (const auto& [index, text] : set) lines[index] = text;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Splits at CR LF and drops whatever follows the last one, so "a\r\nb" gives just "a". A missing
// file gives no lines, the same as an empty one.
std::vector<std::string> file_lines(const std::optional<std::string>& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; text && at < text->size();) {
        const size_t end = text->find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(text->substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Plays the user for the tests: whenever the machine waits for a key, the front step is compared
// with the screen, its keys are typed and it is removed. A test fills steps before a call and
// checks afterwards that none is left, which shows that each expected prompt came, in order.
class WordsProgramTest : public SystemOverlayTest {
protected:
    WordsProgramTest() {
        overlay::OverlaySource s = overlay::describe_ovwords(VRX_OVERLAY_TEXT_DIR, 1);
        EXPECT_EQ(s.error, "");
        write_overlay("ovwords", s.description);
        // Set by hand because most tests call the C++ routines directly, without
        // load_overlay_entry, and the chart pages come from this overlay file.
        ctx.overlay.current_overlay_file = "ovwords";
        tm.on_wait([this](TestMachine& t) {
            const std::string screen = t.screen();
            if (steps.empty() || screen.find(steps.front().shows) == std::string::npos) {
                ADD_FAILURE() << "waiting for \"" << (steps.empty() ? "" : steps.front().shows) << "\":\n" << screen;
                // With the steps gone, later waits fail here too and get Esc again, so a program
                // that went astray is led out instead of waiting for keys without end.
                steps.clear();
                t.keys("<Esc>");
                return;
            }
            t.keys(steps.front().keys);
            // Erased last, since the line above still reads the front step.
            steps.erase(steps.begin());
        });
    }
    // The entry's result, or -1 when the call failed.
    int run_entry(const std::string& file, uint16_t number) {
        // Goes through the linked overlay entry and the emulated processor, so the entry's own
        // code is tested along with the routine behind it.
        machine::FarPtr entry = load_overlay_entry(ctx, file, number);
        if (entry.is_null()) return -1;
        machine::CallResult r = tm->processor.call(entry);
        EXPECT_TRUE(r.ok) << r.error;
        // The result comes back in AX and is read as a signed 16-bit number.
        return r.ok ? int16_t(r.value.ax) : -1;
    }
    // Read afresh at each wait, so a test can fill it again for a second call.
    std::vector<Step> steps;
};

TEST_F(WordsProgramTest, ANewChartIsCreatedEditedOnBothKindsOfPageAndReadBack) {
    steps = {{"Enter image definition name -", "sales<Enter>"},
             {"Do you wish to use a template?", "n"},
             {"Chart page 1 of 5", "Quarterly sales<Enter>By region<Enter>Thousands<Enter><Enter>20 40<PgDn>"},
             {"Chart page 2 of 5", "North<Right>*<Right>1<Right>e<Enter><Left><Left><Left>South<F10>"}};
    // 0x4400 is the key code of the F10 that ended the pages with a save; an edit left without one
    // gives 27, the code of Esc.
    EXPECT_EQ(create_word_chart(ctx), 0x4400);
    EXPECT_TRUE(steps.empty());
    std::vector<std::string> lines = file_lines(tm.read_host_file("C", "sales.wdf"));
    ASSERT_EQ(lines.size(), word_file::lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"sales.wdf", "Quarterly sales", "By region", "Thousands", "", "20 40"}));
    // Each body line takes five file lines from index 55, so South starts at 55 + 5 = 60. The
    // three Lefts brought the cursor back to the text column, and the typed e was stored as E.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 55, lines.begin() + 65),
              (std::vector<std::string>{"North", "*", "1", "E", "", "South", "", "", "", ""}));

    // Edited again: the header changed, the first body line deleted (F4).
    steps = {{"Chart page 1 of 5", "Sales by quarter<PgDn>"}, {"Chart page 2 of 5", "<F4><F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "sales"), 0x4400);
    EXPECT_TRUE(steps.empty());
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "sales", chart));
    EXPECT_EQ(chart.header, "Sales by quarter");
    // F4 took out North with its other fields and moved South up to the first place; the empty
    // lines after it are not counted as body.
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
    // Waiting for North on the second page shows that the imported text was displayed before Esc
    // was typed.
    steps = {{"Chart page 1 of 5", "<PgDn>"}, {"North", "<Esc>"}};
    EXPECT_EQ(edit_word_chart(ctx, "sales001"), 27);
    EXPECT_TRUE(steps.empty());
    // Compared as whole text, so even a changed line end or an added name line would show.
    EXPECT_EQ(tm.read_host_file("C", "sales001.wdf"), imported);

    steps = {{"Chart page 1 of 5", "<F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "sales001"), 0x4400);
    EXPECT_EQ(tm.read_host_file("C", "sales001.wdf"),
              chart_file({{word_file::name_line, "sales001.wdf"},
                          {word_file::entry_index(0, 0), "North\t10"},
                          {word_file::entry_index(1, 0), "South\t7"}}));
}

// A body whose 64 lines all hold text: F3 would push the last one off the
// end, so it is refused with a word, and the saved chart keeps all 64.
TEST_F(WordsProgramTest, F3OnAFullBodyIsRefusedAndEveryLineIsKept) {
    // Filled to the last entry, so there is no empty row at the end for F3 to use up.
    std::vector<std::pair<size_t, std::string>> body;
    for (size_t k = 0; k < word_file::entries; ++k)
        body.emplace_back(word_file::entry_index(k, 0), "line " + std::to_string(k + 1));
    tm.write_host_file("C", "full.wdf", chart_file(body));
    // The space answers the message, and the next step wants the body on the screen again before
    // F10 saves it.
    steps = {{"Chart page 1 of 5", "<PgDn>"},
             {"Chart page 2 of 5", "<F3>"},
             {"No room to insert: the last row is not empty", " "},
             {"line 1", "<F10>"}};
    EXPECT_EQ(edit_word_chart(ctx, "full"), 0x4400);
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
    EXPECT_EQ(edit_word_chart(ctx, "cols"), 0x4400);
    EXPECT_TRUE(steps.empty());
    // file_lines gives an empty vector for a missing file; at() then throws, where plain indexing
    // would read out of bounds.
    EXPECT_EQ(file_lines(tm.read_host_file("C", "cols.wdf")).at(word_file::entry_index(0, 0)), "North\t10");
}

// The palette file's first two entries, A and B, are colours 9 and 13. The body line names its
// entry as a small b, which must be taken like B.
TEST_F(WordsProgramTest, ShowTakesTheChartsOwnPaletteForItsTime) {
    tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"9", "blue"}, {"13", "magenta"}}));
    tm.write_host_file("C", "note.wdf", chart_file({{word_file::header_line, "Note"},
                                                    {word_file::palette_line, "bright"},
                                                    {word_file::entry_index(0, 0), "one"},
                                                    {word_file::entry_index(0, word_file::colour_of_entry), "b"}}));
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "note", chart));
    // A copy, to be compared after the chart's palette has been put in and taken out again.
    const auto before = ctx.palette.active_palette;
    // Takes the place of the fixture's step handler, as the attributes can be checked just while
    // the chart is on the screen. "Note" has 4 characters, so centring starts it at column 1 + (80
    // - 4) / 2 = 39.
    tm.on_wait([&](TestMachine& t) {
        EXPECT_EQ(t.attr(2, 39), 9);   // the header in entry A of bright
        EXPECT_EQ(t.attr(6, 2), 13);   // the line in its own entry B
        t.keys("x");
    });
    show_word_chart(ctx, chart);
    EXPECT_EQ(ctx.palette.active_palette, before);
    // The palette's file name has to come back along with its colours, here to none.
    EXPECT_EQ(ctx.palette.active_palette_file, "");
}

TEST_F(WordsProgramTest, EditOfAMissingChartOpensNoPages) {
    // The answer n turns down going on with the missing file, so no page opens and no file is
    // made.
    steps = {{"not found", "n"}};
    EXPECT_EQ(edit_word_chart(ctx, "nothere"), 27);
    EXPECT_FALSE(tm.read_host_file("C", "nothere.wdf"));
}

// Tab positions count from 1 within the chart, whose first column is screen column 2. Position 12
// therefore puts Qty at offset 11 of the compared text, after Fruit and six spaces, and position
// 24 puts Price at offset 23.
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
    // The chart names no palette, so the active one is used; its entries count from 0, which makes
    // B index 1 and C index 2.
    ctx.palette.active_palette[1] = 14;  // B yellow
    ctx.palette.active_palette[2] = 10;  // C light green
    // A mark that the chart covers, to show afterwards that the screen was given back.
    put_text(ctx, "before", 10, 1, 0x07);
    WordChart chart;
    ASSERT_TRUE(load_word_chart(ctx, "price", chart));
    // The expectations below sit in the wait handler; without this flag the test would pass even
    // if the chart were never shown.
    bool checked = false;
    tm.on_wait([&](TestMachine& t) {
        checked = true;
        // "Prices" has 6 characters and starts at column 1 + (80 - 6) / 2 = 38, which is offset 37
        // in the row's text.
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

// Tab position 8 puts Qty two spaces after Fruit, behind a left margin of seven. Body entry 1 is
// left empty between two filled ones and has to come out as a blank line, not be dropped.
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
    // The printer keeps what it was sent, so the first printout must go before the second can be
    // shown to send nothing.
    tm.printer().written.clear();
    EXPECT_EQ(print_word_chart(ctx, chart), 0);
    // Esc at the question sends not even a form feed, unlike Esc during the printout.
    EXPECT_EQ(tm.printer_output(), "");
}

TEST_F(WordsProgramTest, EscDuringThePrintoutStopsItWithOneFormFeed) {
    WordChart chart;
    chart.header = "Long";
    for (int k = 0; k < 64; ++k) chart.body.push_back(ChartLine{{"line " + std::to_string(k)}, "", 0, 2});
    // Both keys are typed at the question, so Esc is already waiting when the printing starts.
    steps = {{"Press ENTER to begin printing", "<Enter><Esc>"}};
    EXPECT_EQ(print_word_chart(ctx, chart), 0);
    const std::string& out = tm.printer_output();
    // back() on an empty string is undefined, so the test must end here if nothing was printed.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\f');
    // The first form feed is also the last character, hence there is exactly one.
    EXPECT_EQ(out.find('\f'), out.size() - 1);
    EXPECT_EQ(out.find("line 63"), std::string::npos);
}

TEST_F(WordsProgramTest, TheMenuKeepsTheReturnsOfAProgram) {
    struct Case {
        std::vector<Step> steps;
        int result;
    };
    // Left from the first item wraps to the last. After e the menu reopens on Edit, item 2, and
    // two Lefts give 1 and then 7, Exit; from Create they give 7 and then 6, Select option, where
    // Esc leads back to this menu.
    const Case cases[] = {
        {{{"Words:  Create  Edit  Show  Print  Select option  Exit", "<Esc>"}}, 0},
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
