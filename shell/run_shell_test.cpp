// The shell from start-up to exit: the Programs menu, the quit question,
// the return protocol, the System menu and select_option.
#include "shell/shell.h"

#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_ops.h"
#include "lib/core/shared_data.h"
#include "lib/keys/break_handler.h"
#include "lib/overlays/program_names.h"
#include "lib/overlays/select_option.h"
#include "shell/shell_test_fixture.h"
#include "tests/harness/dialogue.h"

namespace vrx {
namespace {

class RunShellTest : public test::ShellTest {
protected:
    RunShellTest() { set_program_names({"Words", "Graphs", "Art", "", "", "", "Layout", "System", "Extra"}); }

    // Quits at the next Programs menu.
    void quit_at_menu() {
        tm.on_wait([](test::TestMachine& t) {
            if (test::row_starts_with(t, 24, "Programs: "))
                t.keys("<Esc>");
            else if (test::row_starts_with(t, 23, "Do you wish to quit?"))
                t.keys("y");
        });
    }
};

TEST_F(RunShellTest, FirstMenuHighlightsSystemAndQuitAsksUntilYesOrNo) {
    const auto quit_question = [](test::TestMachine& t) {
        EXPECT_TRUE(test::row_is(t, 23, "Do you wish to quit? (Y or N)"));
    };
    test::Dialogue dialogue(tm, {
        {"Programs:", "<Esc>",
         [](test::TestMachine& t) {
             EXPECT_TRUE(test::row_is(t, 24, "Programs:  Words  Graphs  Art  Layout  System "));  // no Extra
             EXPECT_TRUE(test::attrs_are(t, 24, 39, 46, 0x70));
             EXPECT_TRUE(test::row_starts_with(t, 25, "File: (none)"));
             EXPECT_TRUE(test::row_contains(t, 9, "VORALIN GRAPHICS SYSTEM"));
         }},
        {"Do you wish to quit? (Y or N)", "<Esc>", quit_question},
        {"Do you wish to quit? (Y or N)", "n", quit_question},
        {"Programs: ", "<F10>",  // No: the menu again
         [](test::TestMachine& t) { EXPECT_TRUE(test::row_starts_with(t, 24, "Programs: ")); }},
        {"", "Y"},
    });
    EXPECT_EQ(run_shell(ctx), 0);
    EXPECT_EQ(tm.tones().size(), 1u);  // the buzz after ESC at the question
    EXPECT_TRUE(test::row_is(tm, 9, ""));  // the screen is cleared on the way out
    EXPECT_EQ(tm->heap.blocks_in_use(), 1u);  // only the text scratch block remains
}

TEST_F(RunShellTest, ProgramsChainByTheirResults) {
    add_entry("ovwords", 1, {3});
    add_entry("ovart", 1, {9});
    tm.keys("w");
    EXPECT_EQ(run_shell(ctx), 0);  // 9 ends the shell: no question, no further wait
    EXPECT_EQ(calls, (std::vector<std::string>{"ovwords#1", "ovart#1"}));
    EXPECT_EQ(ctx.shell.current_program, 3);
}

TEST_F(RunShellTest, ReturningZeroReloadsTheNamesAndShowsTheMenuWithTheLastProgram) {
    add_entry("ovgraphs", 1, {0});
    std::string during_call;
    on_call = [&](const std::string&) {
        during_call = tm.row_text(23).substr(0, 25);
        // A program may overwrite the shared data: here every name.
        machine::FarPtr gone{uint16_t(shared::shared_data_end + 0x100), shared::data_segment};
        tm->memory.write_string(gone, "Gone");
        for (uint16_t i = 0; i < 9; ++i) tm->memory.write_far(shared::at(uint16_t(shared::program_names + 4 * i)), gone);
    };
    test::Dialogue dialogue(tm, {
        {"Programs: ", "g", [this](test::TestMachine&) { watch_reads_from_start(); }},
        {"Programs: ", "<Esc>",
         [](test::TestMachine& t) {
             EXPECT_TRUE(test::row_is(t, 24, "Programs:  Words  Graphs  Art  Layout  System "));  // entry 501 again
             EXPECT_TRUE(test::attrs_are(t, 24, 18, 25, 0x70));  // " Graphs "
         }},
        {"Do you wish to quit?", "y"},
    });
    run_shell(ctx);
    EXPECT_EQ(calls, std::vector<std::string>{"ovgraphs#1"});
    EXPECT_EQ(during_call, "Preparing new program ...");
    // The program's file is read after "Preparing", the system file's
    // entry 501 after "Returning".
    EXPECT_EQ(reads_from_start, (std::vector<std::string>{"Preparing new program ...", "Returning to program menu ..."}));
}

TEST_F(RunShellTest, ReturningEightHighlightsSystem) {
    add_entry("ovlayout", 1, {8});
    test::Dialogue dialogue(tm, {
        {"Programs: ", "l"},
        {"Programs: ", "<Esc>",
         [](test::TestMachine& t) {
             EXPECT_TRUE(test::attrs_are(t, 24, 39, 46, 0x70));  // System, and its menu not opened
         }},
        {"Do you wish to quit?", "y"},
    });
    run_shell(ctx);
    EXPECT_EQ(ctx.shell.current_program, 8);
}

TEST_F(RunShellTest, NegativeResultCountsAsZero) {
    add_entry("ovwords", 1, {-2});
    test::Dialogue dialogue(tm, {
        {"Programs: ", "w"},
        {"Programs: ", "<Esc>"},
        {"Do you wish to quit?", "y"},
    });
    run_shell(ctx);
    EXPECT_EQ(ctx.shell.current_program, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RunShellTest, OverlayFileTakesSixCharactersOfTheNameAndAMissingOneReturnsToTheMenu) {
    set_program_names({"Presentation", "Missing", "", "", "", "", "", "System"});
    add_entry("ovpresen", 1, {0});
    std::vector<std::string> prompts;
    int menus = 0;
    const auto a_menu = [&](test::TestMachine& t) {
        EXPECT_TRUE(test::row_starts_with(t, 24, "Programs: "));
        ++menus;
    };
    test::Dialogue dialogue(tm, {
        {"Programs: ", "p", a_menu},
        {"Programs: ", "m", a_menu},
        {"Insert ", "<Esc>",  // give up on the diskette
         [&](test::TestMachine& t) { prompts.push_back(t.row_text(23).substr(0, 37)); }},
        {"Programs: ", "<Esc>", a_menu},
        {"Do you wish to quit?", "y"},
    });
    run_shell(ctx);
    EXPECT_EQ(calls, std::vector<std::string>{"ovpresen#1"});  // "ovPresen", DOS names ignore case
    // "ovMissin" is not there: its diskette is asked for, then the menu again.
    EXPECT_EQ(prompts, std::vector<std::string>{"Insert MISSIN diskette, press any key"});
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(ctx.shell.current_program, 2);
}

TEST_F(RunShellTest, SystemMenuRemembersItsChoiceAndRunsItsEntries) {
    add_entry("ovsystem", 1, {0});
    int setups = 0;
    setup_step = [&](ShellContext&) { ++setups; };
    test::Dialogue dialogue(tm, {
        {"Programs: ", "<Enter>"},  // System
        {"System:  Communications", "s",
         [&](test::TestMachine& t) {
             EXPECT_TRUE(test::row_is(t, 24, "System:  Communications  Output  Projects  Setup  Utilities "));
             EXPECT_EQ(t.character(6, 17), 0xDB);  // the banner
             EXPECT_EQ(ctx.menu.help_location, 0x8100);
         }},
        {"System: ", "c",
         [&](test::TestMachine&) {
             EXPECT_EQ(setups, 1);
             EXPECT_EQ(ctx.menu.help_location, 0x8400);
         }},
        {"", "<Esc>"},
        {"", "<Enter>"},  // System again
        {"System: ", "<Esc>",
         [](test::TestMachine& t) { EXPECT_TRUE(test::attrs_are(t, 24, 9, 24, 0x70)); }},  // Communications still chosen
        {"", "<Esc>"},
        {"Do you wish to quit?", "y"},
    });
    run_shell(ctx);
    EXPECT_EQ(calls, std::vector<std::string>{"ovsystem#1"});
    EXPECT_EQ(ctx.shell.system_choice, 1);
}

TEST_F(RunShellTest, FailedAllocationAtStartUpEndsTheShellInItsVideoMode) {
    tm->bios.set_video_mode(7);
    tm->heap.fail_after(1);  // the screen table's text block, then nothing: the work screen buffer fails
    test::Dialogue dialogue(tm, {
        {"Insufficient memory", " ",
         [](test::TestMachine& t) { EXPECT_TRUE(test::row_is(t, 23, " Insufficient memory ")); }},
    });
    EXPECT_EQ(run_shell(ctx), 1);
    EXPECT_EQ(ctx.shell.startup_failure, "Insufficient memory");
    EXPECT_EQ(dialogue.taken(), 1u);
    EXPECT_EQ(tm->bios.video_mode(), 7);
    EXPECT_FALSE(program_names_placed());  // entry 501 was never loaded
    tm->heap.fail_after(-1);
}

TEST_F(RunShellTest, NegativeConfigurationResultEndsTheShell) {
    configuration_step = [](ShellContext& c) {
        EXPECT_EQ(c.shell.startup_in_progress, 1);
        c.shell.startup_failure = "Incorrect file size: setup.$";
        return -1;
    };
    EXPECT_EQ(run_shell(ctx), 1);
    EXPECT_EQ(ctx.shell.startup_failure, "Incorrect file size: setup.$");
    EXPECT_FALSE(program_names_placed());  // entry 501 was never loaded
}

TEST_F(RunShellTest, AsksForTheSystemDisketteUntilTheFileIsThere) {
    remove_overlay_file("ovsystem");
    int prompts = 0;
    tm.on_wait([&](test::TestMachine& t) {
        if (test::row_is(t, 23, "Place SYSTEM diskette in drive, press any key")) {
            if (++prompts == 2) write_overlay_file("ovsystem");
            t.keys("x");
        } else if (test::row_starts_with(t, 24, "Programs: ")) {
            EXPECT_TRUE(test::row_is(t, 24, "Programs:  Words  Graphs  Art  Layout  System "));
            t.keys("<Esc>");
        } else {
            t.keys("y");
        }
    });
    EXPECT_EQ(run_shell(ctx), 0);
    EXPECT_EQ(ctx.shell.startup_failure, "");
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(tm.tones().size(), 2u);  // an attention beep before each prompt

    test::TestMachine other;  // no overlay file at all
    ShellContext second(other.machine(), ShellSeams{});
    test::ContextBalance second_balance{other, second};
    other.on_wait([](test::TestMachine& t) { t.keys("<Esc>"); });  // after the beep, which discards typed-ahead keys
    EXPECT_EQ(run_shell(second), 1);  // ESC ends the shell, as a failed start
    EXPECT_EQ(second.shell.startup_failure, "File not found: ovsystem");
}

TEST_F(RunShellTest, SelectOptionOffersAllNineNames) {
    load_program_names();
    fill_screen_op_table(ctx);
    ctx.menu.help_location = 0x8100;
    tm.on_wait([&](test::TestMachine& t) {
        EXPECT_TRUE(test::row_starts_with(t, 24, "Select option:  Words  Graphs  Art  Layout  System  Extra "));
        EXPECT_EQ(ctx.menu.help_location, 0);
        t.keys("e");
    });
    EXPECT_EQ(select_option(ctx), 9);
    EXPECT_EQ(ctx.menu.help_location, 0x8100);
    EXPECT_TRUE(test::row_is(tm, 24, ""));
    tm.on_wait([](test::TestMachine& t) { t.keys("<Esc>"); });
    EXPECT_EQ(select_option(ctx), 0);
    EXPECT_EQ(ctx.overlay.option_choice, 0);
}

TEST_F(RunShellTest, CtrlBreakOnlySetsTheBreakRequest) {
    install_break_handler(ctx);
    tm->dos.request_break();
    tm->dos.get_time();
    EXPECT_EQ(ctx.keys.break_request, 1);
}

// A system overlay file that places no names leaves the Programs menu
// without items: the shell writes none of its own, and the menu still
// works, its System entry taken by Enter and ESC asking to quit.
TEST_F(RunShellTest, NoNamesPlacedGiveAnEmptyMenuThatStillWorks) {
    overlays["ovsystem"].entries.clear();
    add_entry("ovsystem", 501, {0});  // its data lies elsewhere: no names
    add_entry("ovsystem", 1, {0});    // Communications
    test::Dialogue dialogue(tm, {
        {"Programs: ", "<Right><Enter>", [](test::TestMachine& t) { EXPECT_TRUE(test::row_is(t, 24, "Programs: ")); }},
        {"System:  Communications", "<Esc>",
         [](test::TestMachine& t) { EXPECT_TRUE(test::row_starts_with(t, 24, "System:  Communications")); }},
        {"", "<Esc>"},
        {"", "y"},
    });
    EXPECT_EQ(run_shell(ctx), 0);
    EXPECT_EQ(dialogue.taken(), 4u);
    EXPECT_FALSE(program_names_placed());
}

}  // namespace
}  // namespace vrx
