// The menu bar: moves, first-letter choices, the help location by level,
// the partial redraw, the key hook, and the function-key line.
#include "lib/dialogs/menu_bar.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "lib/keys/key_codes.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/screen/screen.h"
#include "tests/harness/dialogue.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

// The three empty names keep their numbers, so Layout is item 7 and System item 8 though only five
// items show on the row.
const std::vector<std::string> programs = {"Words", "Graphs", "Art", "", "", "", "Layout", "System"};
const std::vector<std::string> system_items = {"Communications", "Output", "Projects", "Setup", "Utilities"};

using MenuTest = test::LibraryTest;

// The menu takes the selection by reference, so each case checks both the key returned and the
// number written back. In "++ <Enter>" from item 1, the two plus signs go to 2 and 3, and the
// space goes on to 7 because step_item passes over the empty names 4 to 6.
TEST_F(MenuTest, KeysMoveAndChoose) {
    // (the selection at the start, the keys) -> (the key that ends the menu, the selection)
    const std::array<test::TestCase<std::tuple<int16_t, const char*>, std::tuple<uint16_t, int16_t>>, 11> cases{{
        {{3, "<Right><Enter>"}, {key::enter, 7}},  // Art to Layout over the empty names
        {{7, "<Left><Enter>"}, {key::enter, 3}},
        {{8, "<Right><Enter>"}, {key::enter, 1}},  // wraps to the first
        {{1, "<Bs><Enter>"}, {key::enter, 8}},     // wraps to the last
        {{1, "++ <Enter>"}, {key::enter, 7}},
        {{1, "-<Enter>"}, {key::enter, 8}},
        {{1, "l"}, {key::enter, 7}},               // first letter chooses at once
        {{1, "S"}, {key::enter, 8}},
        {{2, "<Esc>"}, {key::esc, 2}},             // the highlighted item is still written back
        {{2, "<Right><F10>"}, {key::f10, 3}},
        {{2, "<Up><Down><Enter>"}, {key::enter, 2}},
    }};
    // The cases share one context, so menu_depth carries over from case to case. The Esc case
    // opens on depth 0 and leaves with the 8-bit depth wrapped to 255, which counts as level 0;
    // the returned key and selection do not depend on it.
    for (const auto& c : cases) {
        // The binding copies the input, so the menu can write to selection while the case itself
        // stays const.
        auto [selection, keys] = c.input;
        tm.keys(keys);
        const uint16_t ended = menu_bar(ctx, 24, 1, "Programs: ", selection, programs);
        EXPECT_TRUE(test::gives(c, std::tuple{ended, selection}));
    }
}

// An extended key carries its scan code in the high byte and zero in the low byte, as F3 does with
// 0x3D00. first_letter_choice compares the low byte only and skips a zero, so F2 chooses nothing
// although its scan code equals '<'. The key is refused with one buzz and the selection stays 3.
TEST_F(MenuTest, ExtendedKeysNeverMatchAFirstLetter) {
    const std::vector<std::string> items = {"<", "=", "Done"};  // '<' and '=' are F2's and F3's scan codes
    int16_t selection = 3;
    tm.keys("<F2>");
    tm.on_wait([](test::TestMachine& t) { t.keys("<Enter>"); });  // the buzz discarded what was typed ahead
    EXPECT_EQ(menu_bar_plain(ctx, 24, 1, "Pick: ", selection, items), key::enter);
    EXPECT_EQ(selection, 3);
    EXPECT_EQ(tone_count(), 1u);
}

// The search starts at the first item whatever the current one is, and both letters are lowered
// before they are compared. From item 3, "s" therefore goes to Save, not to the next match after
// the highlight.
TEST_F(MenuTest, SameFirstLetterChoosesTheEarlierItem) {
    const std::vector<std::string> items = {"Save", "Setup", "save as"};
    int16_t selection = 3;
    tm.keys("s");
    EXPECT_EQ(menu_bar_plain(ctx, 24, 1, "File: ", selection, items), key::enter);
    EXPECT_EQ(selection, 1);
}

// The prompt fills columns 1 to 10 and each item takes its length plus two blanks: Words 11 to 17,
// Graphs 18 to 25, Art 26 to 30, Layout 31 to 38, System 39 to 46. The row is looked at while the
// menu waits for a key, after the first draw.
TEST_F(MenuTest, DrawsPromptAndItemsWithTheCurrentOneHighlighted) {
    int16_t selection = 8;
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 24, "Programs:  Words  Graphs  Art  Layout  System "));
        EXPECT_TRUE(test::attrs_are(t, 24, 1, 10, 0x0F));
        EXPECT_TRUE(test::attrs_are(t, 24, 39, 46, 0x70));  // " System "
        EXPECT_TRUE(test::attrs_are(t, 24, 11, 38, 0x0F));
        t.keys("<Esc>");
    });
    menu_bar(ctx, 24, 1, "Programs: ", selection, programs);
}

TEST_F(MenuTest, AMoveRedrawsExactlyTwoItems) {
    int16_t selection = 1;
    // A screen row is 160 bytes, two per cell, so the offset is row 24, column 28. A mark put
    // straight into screen memory survives until the item is written again, which shows whether a
    // move touched Art.
    const auto mark_art = [](test::TestMachine& t) {
        t->memory.write8(machine::FarPtr{uint16_t(23 * 160 + 27 * 2), 0xB800}, '#');  // the r of " Art "
    };
    {
        // The first draw writes every item because last_drawn_item is -1. The move from Words to
        // Graphs then rewrites just those two. The enclosing block ends this dialogue before the
        // next one is made.
        test::Dialogue dialogue(tm, {
            {"Programs: ", "<Right>", mark_art},
            {"Programs: ", "<Esc>",
             [](test::TestMachine& t) {
                 EXPECT_EQ(t.character(24, 28), '#');  // Art was left alone
                 EXPECT_EQ(t.attr(24, 18), 0x70);     // Graphs now highlighted
                 EXPECT_EQ(t.attr(24, 11), 0x0F);     // Words no longer
             }},
        });
        menu_bar(ctx, 24, 1, "Programs: ", selection, programs);
    }

    ctx.menu.menu_full_redraw = 1;
    test::Dialogue dialogue(tm, {
        {"Programs: ", "<Right>", mark_art},
        {"Programs: ", "<Esc>",
         [](test::TestMachine& t) { EXPECT_EQ(t.character(24, 28), 'r'); }},  // every item redrawn
    });
    menu_bar(ctx, 24, 1, "Programs: ", selection, programs);
}

// Programs opens on depth 0, where item 8 gives 8 * 0x1000 = 0x8000, and Enter makes the depth 1.
// System has another prompt, so the depth stays 1: the top digit is kept and item 5 adds 5 *
// 0x0100, giving 0x8500.
TEST_F(MenuTest, HelpLocationOneDigitPerLevel) {
    int16_t program = 8, choice = 5;
    tm.keys("<Enter>");
    menu_bar(ctx, 24, 1, "Programs: ", program, programs);
    EXPECT_EQ(ctx.menu.help_location, 0x8000);
    EXPECT_EQ(ctx.menu.menu_depth, 1);
    tm.keys("<Enter>");
    menu_bar(ctx, 24, 1, "System: ", choice, system_items);
    EXPECT_EQ(ctx.menu.help_location, 0x8500);
    EXPECT_EQ(ctx.menu.menu_depth, 2);
}

// Reopening a menu whose prompt was the last one left takes one off the depth first. Here 2 goes
// back to 1, so Setup writes the second digit again and gives 0x8400; without that step it would
// fill the third digit.
TEST_F(MenuTest, ReturningToTheSameMenuKeepsItsLevel) {
    ctx.menu.help_location = 0x8000;
    ctx.menu.menu_depth = 1;
    int16_t choice = 4;
    tm.keys("<Enter>");
    menu_bar(ctx, 24, 1, "System: ", choice, system_items);  // Setup chosen
    EXPECT_EQ(ctx.menu.menu_depth, 2);
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_EQ(ctx.menu.help_location, 0x8400);  // the System menu is on level 1 again
        EXPECT_EQ(ctx.menu.menu_depth, 1);
        t.keys("<Esc>");
    });
    menu_bar(ctx, 24, 1, "System: ", choice, system_items);
    EXPECT_EQ(ctx.menu.menu_depth, 0);

    // A sub-menu left with ESC: depth back to 1, its own prompt remembered.
    ctx.menu.menu_depth = 2;
    // The prompt differs from "System: ", so the sub-menu runs on level 2 and its first item makes
    // the location 0x8410. System, opened next at depth 1, masks with 0xF000 and puts its own
    // digit back: 0x8400.
    int16_t sub = 1;
    tm.keys("<Esc>");
    menu_bar(ctx, 24, 1, "Utilities: ", sub, system_items);
    EXPECT_EQ(ctx.menu.menu_depth, 1);
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_EQ(ctx.menu.help_location, 0x8400);
        t.keys("<Esc>");
    });
    menu_bar(ctx, 24, 1, "System: ", choice, system_items);
}

// Level 0 has a mask of zero, so all of 0x1234 is dropped and item 2 gives 2 * 0x1000. The depth
// itself is not reset: Enter still counts it up from 4 to 5.
TEST_F(MenuTest, DepthFourAndAboveCountsAsLevelZero) {
    ctx.menu.help_location = 0x1234;
    ctx.menu.menu_depth = 4;
    int16_t selection = 2;
    tm.keys("<Enter>");
    menu_bar(ctx, 24, 1, "Deep: ", selection, system_items);
    EXPECT_EQ(ctx.menu.help_location, 0x2000);
    EXPECT_EQ(ctx.menu.menu_depth, 5);
}

// F3 is refused with a buzz, which discards keys typed ahead, so Enter has to come from the wait
// callback. Autohelp reads 0 while the menu is open and gets its saved value back on leaving;
// location and depth are never written in this mode.
TEST_F(MenuTest, PlainModeKeepsTheHelpLocationAndBuzzesRefusedKeys) {
    ctx.menu.help_location = 0x1234;
    ctx.help.autohelp_enabled = 1;
    int16_t selection = 1;
    tm.keys("<F3>");
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_EQ(ctx.help.autohelp_enabled, 0);
        t.keys("<Enter>");
    });
    menu_bar_plain(ctx, 24, 1, "Select option: ", selection, programs);
    EXPECT_EQ(ctx.menu.help_location, 0x1234);
    EXPECT_EQ(ctx.menu.menu_depth, 0);
    EXPECT_EQ(ctx.help.autohelp_enabled, 1);
    EXPECT_EQ(tone_count(), 1u);
}

// The loop sets the help location before it draws the items, and drawing ends with the autohelp
// line. In the other order the line would show the location from before this menu.
TEST_F(MenuTest, WithoutAnAutohelpTableTheLineNamesTheLocation) {
    ctx.help.autohelp_enabled = 1;
    int16_t selection = 8;
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, "Autohelp location = 8000"));
        EXPECT_TRUE(test::attrs_are(t, 23, 1, 79, 0x70));
        t.keys("<Esc>");
    });
    menu_bar(ctx, 24, 1, "Programs: ", selection, programs);
    EXPECT_TRUE(test::row_is(tm, 23, ""));  // cleared when the menu is left
}

// Items start at column 16. Preferences would begin at column 68, and 68 + 11 = 79 passes 78, so
// it moves to row 25 under the first item. The "old" text there must be gone, because a two-row
// layout clears both rows first.
TEST_F(MenuTest, ItemsThatDoNotFitGoOnTheNextRow) {
    const std::vector<std::string> items = {"Communications", "Output", "Projects", "Setup", "Utilities",
                                            "Preferences", "Diagnostics"};
    put_text(ctx, "old", 25, 1, 0x07);
    int16_t selection = 7;
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 24, "Configuration:  Communications  Output  Projects  Setup  Utilities "));
        EXPECT_TRUE(test::row_is(t, 25, "                Preferences  Diagnostics "));
        EXPECT_TRUE(test::attrs_are(t, 25, 29, 41, 0x70));
        t.keys("<Esc>");
    });
    menu_bar_plain(ctx, 24, 1, "Configuration: ", selection, items);
}

// A negative answer from the hook leaves the row as it is. Zero or above clears the row, writes
// the prompt again and has every item redrawn, which removes the junk text. Keys handed to the
// hook do not buzz.
TEST_F(MenuTest, UnknownKeysGoToTheEditKeyHook) {
    std::vector<uint16_t> seen;
    int16_t answer = -1;
    ctx.menu.edit_key_hook = tm->processor.install("test_hook", [&](machine::NativeCall& call) {
        seen.push_back(call.args[0]);
        return machine::RoutineResult{uint16_t(answer)};
    });
    int16_t selection = 1;
    test::Dialogue dialogue(tm, {
        {"Programs: ", "<F3>"},
        {"Programs: ", "<F4>",
         [&](test::TestMachine&) {
             EXPECT_EQ(ctx.menu.last_drawn_item, 0);  // negative: nothing redrawn
             put_text(ctx, "junk", 24, 60, 0x07);
             answer = 0;
         }},
        {"Programs: ", "<Esc>",
         [](test::TestMachine& t) {
             EXPECT_TRUE(test::row_is(t, 24, "Programs:  Words  Graphs  Art  Layout  System "));
         }},
    });
    menu_bar(ctx, 24, 1, "Programs: ", selection, programs);
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x3D00, 0x3E00}));
    EXPECT_EQ(tone_count(), 0u);
}

// Each label has a fixed place eight columns wide, F2 at column 9 up to F9 at 65. Mask 0xC0 sets
// bits 7 and 6 and so shows F2 and F3; with 0x01 only F9 is shown between the fixed ends, and F2's
// place is blank again.
TEST_F(MenuTest, FunctionKeyLine) {
    put_text(ctx, "old text on the row", 24, 20, 0x07);
    draw_fkey_line(ctx, 0xC0);
    EXPECT_TRUE(test::row_is(tm, 24, "F1=Help F2=Edit F3=Ins" + std::string(50, ' ') + "F10=Done"));
    draw_fkey_line(ctx, 0x01);
    EXPECT_EQ(cells_text(24, 65, 71), "F9=View");
    EXPECT_EQ(cells_text(24, 9, 15), "       ");
}

}  // namespace
}  // namespace vrx
