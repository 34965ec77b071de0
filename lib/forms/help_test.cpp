// Help pages, their paging and keys, the special-key page, autohelp and
// description lines, read from an overlay file that the linker wrote.
#include "lib/macros/library_seams.h"
#include "lib/dialogs/autohelp.h"
#include "lib/forms/help.h"

#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/overlay_test_support.h"

namespace vrx::test {
namespace {

using namespace vrx::overlay;

// Drives help, autohelp and description lines on a test machine and checks the rows, attributes
// and tones they leave. The fixture writes and loads an overlay with known texts, then answers
// each key wait with the next queued step, which inspects the screen before it types. A test must
// therefore queue its steps before calling show_help, in the order of the waits, and checks
// afterwards that none is left over.
std::vector<std::string> numbered_lines(int count, const std::string& stem) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(stem + " " + std::to_string(i));
    return lines;
}

class HelpTest : public OverlayTest {
protected:
    HelpTest() : OverlayTest(library_seams()) {
        OverlayDescription d;
        d.entries.push_back(raw_entry(1, {0x55, 0xCB}));
        // At 20 lines a page, the first text just fills one page and the second needs another for
        // a single line, which covers both sides of the paging limit.
        d.help = {HelpSection{0x1000, numbered_lines(20, "line")}, HelpSection{0x2000, numbered_lines(21, "line")},
                  HelpSection{0xF000, {"SPECIAL KEYS", "F1 help"}}};
        d.autohelp = {HelpSection{0x0000, {"first item", "second item", "third item"}},
                      HelpSection{0x8000, {"only one"}}};
        write_overlay("ovhelp", d);
        ctx.overlay.current_overlay_file = "ovhelp";
        // Loading an entry sets the table positions that help searches from; setting
        // current_overlay_file alone only names the file to open.
        EXPECT_FALSE(load_overlay_entry(ctx, "ovhelp", 1).is_null());
        tm.on_wait([this](TestMachine& t) {
            ASSERT_FALSE(steps.empty()) << "help waited once more than expected:\n" << t.screen();
            // The step leaves the queue before it runs, so the queue is empty after the last wait
            // and a further one fails the check above.
            auto step = std::move(steps.front());
            steps.pop_front();
            step(t);
        });
    }
    // One step per key wait: look at the screen, then type.
    void then(std::function<void(TestMachine&)> step) { steps.push_back(std::move(step)); }
    // Counts the error tones since the machine started, so tests compare two readings rather than
    // expect a fixed total.
    size_t buzzes() const {
        size_t n = 0;
        for (const machine::ToneEvent& e : tm.tones()) n += e.divisor == error_divisor;
        return n;
    }

    std::deque<std::function<void(TestMachine&)>> steps;
};

TEST_F(HelpTest, PageOfExactlyTwentyLinesHasNoPageKeys) {
    ctx.menu.help_location = 0x1000;
    // Lies under the help box, so finding it afterwards shows that the screen came back.
    put_text(ctx, "the screen before", 5, 10, 0x07);
    then([](TestMachine& t) {
        EXPECT_EQ(t.character(1, 1), 0xC9);  // the box takes rows 1 to 22
        EXPECT_EQ(t.character(22, 1), 0xC8);
        EXPECT_TRUE(row_starts_with(t, 2, "\u2551 line 1 "));
        EXPECT_TRUE(row_starts_with(t, 21, "\u2551 line 20 "));
        // The first label takes columns 1 to 19, so 52 blanks bring F10 to column 72. The whole
        // row must match, which also rules out the paging label.
        EXPECT_TRUE(row_is(t, 24, std::string("F1=Special key help") + std::string(52, ' ') + "F10=Done"));
        EXPECT_TRUE(attrs_are(t, 2, 3, 8, 0x0F));
        t.keys("<Esc>");
    });
    show_help(ctx);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(row_contains(tm, 5, "the screen before"));
    EXPECT_TRUE(row_is(tm, 24, ""));
    // The location is an input that help must leave alone, or the next F1 would open another page.
    EXPECT_EQ(ctx.menu.help_location, 0x1000);
}

TEST_F(HelpTest, TwentyOneLinesPageWithPgDnAndPgUp) {
    ctx.menu.help_location = 0x2000;
    then([&](TestMachine& t) {
        EXPECT_TRUE(row_contains(t, 24, "<PgUp>=Previous page <PgDn>=Next page"));
        // The index counts from 0 and screen columns from 1.
        EXPECT_EQ(t.row_text(24).find("<PgUp>"), 24u);  // column 25
        EXPECT_TRUE(row_starts_with(t, 21, "\u2551 line 20 "));
        t.keys("<PgDn>");
    });
    then([&](TestMachine& t) {
        EXPECT_EQ(t.character(1, 1), 0xC9);  // still a full-size box
        EXPECT_TRUE(row_starts_with(t, 2, "\u2551 line 21 "));
        EXPECT_TRUE(row_starts_with(t, 3, "\u2551  "));
        EXPECT_FALSE(row_contains(t, 3, "line"));
        EXPECT_FALSE(row_contains(t, 21, "line"));
        t.keys("<PgDn>");
    });
    size_t before = 0;
    then([&](TestMachine& t) {
        EXPECT_TRUE(row_starts_with(t, 2, "\u2551 line 21 "));  // the last page stays
        // Read after the refused PgDn and before PgUp, so the last check can tell that PgDn alone
        // had already buzzed.
        before = buzzes();
        t.keys("<PgUp>");
    });
    then([&](TestMachine& t) {
        EXPECT_TRUE(row_starts_with(t, 2, "\u2551 line 1 "));
        EXPECT_TRUE(row_starts_with(t, 21, "\u2551 line 20 "));
        t.keys("<PgUp>");
    });
    then([&](TestMachine& t) {
        EXPECT_TRUE(row_starts_with(t, 2, "\u2551 line 1 "));
        t.keys("<F10>");
    });
    const size_t at_start = buzzes();
    show_help(ctx);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(buzzes() - at_start, 2u);  // PgDn on the last page, PgUp on the first
    EXPECT_GT(before, at_start);
}

TEST_F(HelpTest, F1SwitchesToTheSpecialKeyPageWhereF1Buzzes) {
    ctx.menu.help_location = 0x1000;
    then([](TestMachine& t) { t.keys("<F1>"); });
    size_t before = 0;
    then([&](TestMachine& t) {
        EXPECT_TRUE(row_contains(t, 20, "SPECIAL KEYS"));  // a box of two lines: rows 19 to 22
        // The small box covers only rows 19 to 22. Without the restore between the pages, rows 1
        // to 18 would still show the old text.
        EXPECT_FALSE(row_contains(t, 2, "line 1"));       // the old page is gone
        EXPECT_FALSE(row_contains(t, 24, "F1=Special key help"));
        EXPECT_TRUE(row_contains(t, 24, "F10=Done"));
        before = buzzes();
        t.keys("<F1>");
    });
    then([&](TestMachine& t) {
        // F1 here must stay on the page and buzz once, not open the same page again.
        EXPECT_EQ(buzzes(), before + 1);
        EXPECT_TRUE(row_contains(t, 20, "SPECIAL KEYS"));
        t.keys("x");  // any other key buzzes too
    });
    then([&](TestMachine& t) {
        EXPECT_EQ(buzzes(), before + 2);
        t.keys("<Esc>");
    });
    show_help(ctx);
    EXPECT_TRUE(steps.empty());
    // The switch to 0xF000 happened on a local copy in show_pages.
    EXPECT_EQ(ctx.menu.help_location, 0x1000);
}

TEST_F(HelpTest, LocationWithoutAPageSaysWhichOne) {
    // The overlay has a help table but no record for this value, so the search ends without a
    // failed read.
    ctx.menu.help_location = 0x3a00;
    then([](TestMachine& t) {
        EXPECT_TRUE(row_starts_with(t, 21, "\u2551 Location = 3a00"));
        EXPECT_EQ(t.character(20, 1), 0xC9);
        // An exact match: the key labels of a normal page must not appear beside this prompt.
        EXPECT_TRUE(row_is(t, 24, "Press any key to continue"));
        t.keys("q");
    });
    show_help(ctx);
    EXPECT_TRUE(steps.empty());
}

// Help reads the overlay file while the question waits; the answer then
// given is the one that counts: No gives up on the file at once.
TEST_F(HelpTest, NoAfterHelpAtARetryQuestionGivesUp) {
    // Makes file_open ask about the missing file. Help sets this to 0 while it opens its own file,
    // then puts it back.
    ctx.files.retry_prompts = 1;
    FileBlock block{};
    ASSERT_TRUE(parse_file_name(ctx, "nosuch", DIR_DATA, "=wdf", block));
    then([](TestMachine& t) {
        EXPECT_TRUE(row_starts_with(t, 23, "File \"nosuch.wdf\" not found, retry?")) << t.screen();
        // Help now runs inside the unfinished file_open, and its own file operations overwrite
        // file_status.
        t.keys("<F1>");
    });
    then([](TestMachine& t) {
        EXPECT_TRUE(row_is(t, 24, "Press any key to continue")) << t.screen();
        t.keys("q");
    });
    // The question is back on the screen and still waiting, as help restored both the screen and
    // the saved status.
    then([](TestMachine& t) {
        EXPECT_TRUE(row_starts_with(t, 23, "File \"nosuch.wdf\" not found, retry?")) << t.screen();
        t.keys("n");
    });
    EXPECT_EQ(file_open(ctx, block), 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_NE(ctx.files.file_status, FS_OK);
}

TEST_F(HelpTest, WithoutHelpOrFileF1DoesNothingButMaybeBuzz) {
    put_text(ctx, "kept", 3, 3, 0x07);
    // Joins all 25 rows, so one comparison covers the whole screen.
    auto text_rows = [&] {
        std::string all;
        for (int row = 1; row <= 25; ++row) all += tm.row_bytes(row);
        return all;
    };
    const std::string screen_before = text_rows();
    ctx.help.help_enabled = 0;
    const size_t at_start = buzzes();
    show_help(ctx);
    EXPECT_EQ(buzzes(), at_start + 1);

    ctx.help.help_enabled = 1;
    // Opening fails with prompts off, so show_help goes straight from saving the screen to
    // restoring it. A retry question would wait for a key and fail in the fixture.
    ctx.overlay.current_overlay_file = "ovnone";
    show_help(ctx);  // no key is read: the operator has no steps
    EXPECT_EQ(text_rows(), screen_before);
}

TEST_F(HelpTest, AutohelpShowsTheItemsLinesOrTheLocation) {
    ctx.help.autohelp_enabled = 1;
    // Taken before the lines are copied to the heap; clear_autohelp must bring the count back to
    // this.
    const uint32_t blocks = tm->heap.blocks_in_use();
    // Differs from the location loaded below, so the fallback text shows which of the two it
    // prints.
    ctx.menu.help_location = 0x0002;
    load_autohelp(ctx, 0x0000);
    // Items count from 0, so 1 picks the second line.
    show_autohelp_line(ctx, 1);
    EXPECT_TRUE(row_is(tm, 23, "second item"));
    EXPECT_TRUE(attrs_are(tm, 23, 1, 79, ctx.screen.scheme.attr_autohelp));
    // The bar ends at column 79 and leaves the last column in its old colour.
    EXPECT_NE(tm.attr(23, 80), ctx.screen.scheme.attr_autohelp);
    show_autohelp_line(ctx, 5);  // beyond the menu's lines
    EXPECT_TRUE(row_is(tm, 23, "Autohelp location = 2"));

    clear_autohelp(ctx);
    EXPECT_TRUE(row_is(tm, 23, ""));
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);

    ctx.menu.help_location = 0x4b00;
    load_autohelp(ctx, 0x4000);  // no lines for this menu
    show_autohelp_line(ctx, 0);
    // The fallback names help_location, 4b00, not the menu location 4000 whose lines were sought.
    EXPECT_TRUE(row_is(tm, 23, "Autohelp location = 4b00"));
}

TEST_F(HelpTest, AutohelpOffDoesNothing) {
    load_autohelp(ctx, 0x0000);
    show_autohelp_line(ctx, 0);
    EXPECT_TRUE(row_is(tm, 23, ""));
    // The overlay does hold lines for location 0, so a null slot shows that they were not loaded.
    EXPECT_TRUE(ctx.help.autohelp_lines[0].is_null());
}

TEST_F(HelpTest, DescriptionLines) {
    show_description_line(ctx, 1);
    EXPECT_TRUE(row_is(tm, 23, "01"));
    EXPECT_TRUE(attrs_are(tm, 23, 1, 79, ctx.screen.scheme.attr_autohelp));
    show_description_line(ctx, 0x101);  // no program table: an empty bar
    EXPECT_TRUE(row_is(tm, 23, ""));

    machine::FarPtr table = test_block(8);
    machine::FarPtr text = test_block(16);
    tm->memory.write_string(text, "from the table");
    // A far pointer takes four bytes, so offset 4 is entry 1 of the table, the one that 0x101
    // selects.
    tm->memory.write_far(table.plus(4), text);
    ctx.help.program_description_table = table;
    show_description_line(ctx, 0x101);
    EXPECT_TRUE(row_is(tm, 23, "from the table"));

    ctx.help.description_lines_enabled = 0;
    show_description_line(ctx, 2);
    // When switched off, the call leaves the row as it is and does not even clear it.
    EXPECT_TRUE(row_is(tm, 23, "from the table"));
}

}  // namespace
}  // namespace vrx::test
