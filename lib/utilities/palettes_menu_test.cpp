// The Palettes menu driven by keys: activating, deactivating and the
// checks before a new palette is made.
#include "lib/palette/palette.h"
#include "lib/utilities/utilities_menu.h"

#include "lib/palette/palette_test_support.h"

namespace vrx {
namespace {

using test::all_colours;
using test::palette_text;

// Drives palettes_menu with scripted keys and checks the palette state, the screen rows and the
// files left behind. A wait callback reads row 23 and sorts each wait into a message, a question
// with a prepared answer, or a prompt that takes the next scripted step. Each test sets answers
// before run when it expects a question, then inspects what was collected. The lists grow over
// several runs within a test unless they are cleared.
class PalettesMenu : public test::PaletteTest {
protected:
    PalettesMenu() {
        tm.write_host_file("C", "bright.pal", palette_text("bright.pal", {{"7", ""}, {"8", ""}}));
    }
    // Runs the menu with an operator that types steps[i] at the i-th wait
    // that is not a message or an answered question, noting the prompt row each time.
    void run(std::vector<std::string> steps) {
        size_t step = 0;
        // steps is captured by copy, but step by reference, so that the check after the menu
        // returns sees how far the script got.
        tm.on_wait([&, steps](test::TestMachine& t) {
            std::string row = t.row_text(23);
            if (row.starts_with(" ") && t.attr(23, 1) == 0x70) {
                // The leading blank is dropped and the padding cut: with the last letter at index
                // 22, the 22 characters from index 1 are kept.
                messages.push_back(row.substr(1, row.find_last_not_of(' ')));
                t.keys(" ");
                return;
            }
            // On a blank row the search gives npos, and adding 1 wraps it to 0, so the text is
            // empty.
            const std::string text = row.substr(0, row.find_last_not_of(' ') + 1);
            // Once the prepared answers are used up, a question counts as a prompt and takes a
            // scripted step.
            if (text.ends_with("(Y or N)") && !answers.empty()) {
                questions.push_back(text);
                t.keys(answers.substr(0, 1));
                answers.erase(0, 1);
                return;
            }
            prompts.push_back(text);
            // Typing ESC after the last step lets the menu end instead of waiting for more keys.
            t.keys(step < steps.size() ? steps[step++] : "<Esc>");
        });
        palettes_menu(ctx);
        EXPECT_EQ(step, steps.size()) << "every step was typed";
    }
    std::vector<std::string> prompts;
};

TEST_F(PalettesMenu, ActivateLoadsThePaletteAndShowsItsName) {
    run({"A", "bright<Enter>", "<Esc>"});
    // Entry 0 is the wait at the menu itself, so entry 1 is the name prompt, its final blank
    // trimmed.
    EXPECT_EQ(prompts.at(1), "Enter palette name -");
    EXPECT_EQ(ctx.palette.active_palette[0], 7);
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    EXPECT_EQ(palette_status(), "Palette: bright  ");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(test::row_is(tm, 23, ""));
    EXPECT_TRUE(test::row_is(tm, 24, ""));
}

TEST_F(PalettesMenu, DeactivateGivesEveryEntryTheDefaultColour) {
    run({"D", "<Esc>"});
    EXPECT_EQ(messages, std::vector<std::string>{"No palette file active"});

    messages.clear();
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    run({"D", "<Esc>"});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ctx.palette.active_palette, all_colours(12));
    EXPECT_EQ(ctx.palette.active_palette_file, "");
    EXPECT_EQ(palette_status(), "Palette: (none)  ");
}

TEST_F(PalettesMenu, TheChosenItemIsRememberedBetweenCalls) {
    run({"D", "<Esc>"});
    // No letter is typed here, so the second message appears only if the first run's selection was
    // kept in ctx.
    run({"<Enter>", "<Esc>"});  // Enter on Deactivate again
    EXPECT_EQ(messages, (std::vector<std::string>{"No palette file active", "No palette file active"}));
}

TEST_F(PalettesMenu, CreateRefusesAnEmptyNameAndAsksBeforeOverwriting) {
    run({"C", "<Enter>", "<Esc>"});
    // This text lands in prompts, not messages, because its row lacks the look that marks a
    // message.
    EXPECT_EQ(prompts.at(2), "No file name specified") << "shown when the menu waits again";
    EXPECT_FALSE(tm.read_host_file("C", ".pal"));

    answers = "N";
    run({"C", "bright<Enter>", "<Esc>"});
    EXPECT_EQ(questions, std::vector<std::string>{"File already exists, overwrite?  (Y or N)"});
    EXPECT_EQ(tm.read_host_file("C", "bright.pal"), palette_text("bright.pal", {{"7", ""}, {"8", ""}}));
}

TEST_F(PalettesMenu, RemovingTheActivePalettesFileLeavesItActive) {
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    // A second file under the same name shows that the removal takes more than the .pal file.
    tm.write_host_file("C", "bright.bpa", "x");
    answers = "Y";
    run({"R", "bright<Enter>", "<Esc>"});
    EXPECT_FALSE(tm.read_host_file("C", "bright.pal"));
    EXPECT_FALSE(tm.read_host_file("C", "bright.bpa"));
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    EXPECT_EQ(ctx.palette.active_palette[0], 7);
}

}  // namespace
}  // namespace vrx
