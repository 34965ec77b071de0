// The palette pages as the palette editor meets them in the linked system
// overlay file: a new palette typed in and saved, the active palette's
// file edited (its colours active at once when saved, unchanged when the
// edit is cancelled), and the entries of the second page.
#include <gtest/gtest.h>

#include "lib/files/file_access.h"
#include "lib/keys/key_codes.h"
#include "lib/palette/palette.h"
#include "lib/palette/palette_test_support.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"
#include "lib/overlays/overlay_test_support.h"
#include "lib/forms/setup_file.h"
#include "overlays/sources/system_overlay_test_fixture.h"

namespace vrx::test {
namespace {

// Runs the palette editor on the linked system overlay by supplying its keys from inside the
// machine's wait callback, then compares the screen rows, the saved file and the active palette
// with what was typed. A test fills answers and typing first, then calls edit, which consumes them
// and records the questions and two rows of page one. The handler and the test share these
// members, and typed is not reset, so edit serves one editing session per test. Tests about the
// active palette load it before editing.
class PalettePagesTest : public SystemOverlayTest {
protected:
    PalettePagesTest() {
        // The member initialiser of original has run before this body, so the file holds entry A
        // as 7 red and entry B as 8 green.
        tm.write_host_file("C", "bright.pal", original);
    }

    // Answers the Y/N questions from `answers` and types `typing` once the
    // first palette page is up.
    void edit(std::string_view name, uint16_t mode, uint16_t expected_key) {
        // The editor runs inside the call below and comes back here at each wait for a key, so the
        // handler must be in place first.
        tm.on_wait([this](TestMachine& t) {
            std::string row = t.row_text(23);
            // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an
            // empty string.
            row = row.substr(0, row.find_last_not_of(' ') + 1);
            // One answer is used up per question; with none left, a question does not match here.
            if (row.ends_with("(Y or N)") && !answers.empty()) {
                questions.push_back(row);
                t.keys(answers.substr(0, 1));
                answers.erase(0, 1);
            } else if (!typed && t.row_text(2).find("Palette page 1 of 2") != std::string::npos) {
                typed = true;
                page_file_line = t.row_text(21);
                // Page one puts the description on row 5 and the heading on row 7, so entry A is
                // on row 8.
                first_entry_row = t.row_text(8);
                t.keys(typing);
            } else {
                ADD_FAILURE() << "nothing to answer:\n" << t.screen();
                // The failure is already recorded; Esc still gives the waiting editor a key.
                t.keys("<Esc>");
            }
        });
        EXPECT_EQ(edit_palette_file(ctx, name, "", mode), expected_key);
    }
    std::vector<std::string> saved_lines(std::string_view file) {
        std::optional<std::string> text = tm.read_host_file("C", file);
        std::vector<std::string> lines;
        if (!text) return lines;
        for (size_t at = 0; at < text->size();) {
            size_t end = text->find("\r\n", at);
            // Text after the last CR LF is dropped, so a final line without its line end makes the
            // line count come out short.
            if (end == std::string::npos) break;
            lines.push_back(text->substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    const std::string original = palette_text("bright.pal", {{"7", "red"}, {"8", "green"}});
    std::string answers, typing;
    std::vector<std::string> questions;
    bool typed = false;
    std::string page_file_line;
    std::string first_entry_row;  // entry A on the first page
};

TEST_F(PalettePagesTest, ANewPaletteIsTypedInAndSaved) {
    typing = "warm colours<Down>9<Down>deep red<F10>";
    edit("warm", 0, key::f10);
    EXPECT_TRUE(page_file_line.find("File: warm.pal") != std::string::npos) << page_file_line;
    const std::vector<std::string> lines = saved_lines("warm.pal");
    ASSERT_EQ(lines.size(), size_t(palette_file_lines));
    EXPECT_EQ(lines[0], "warm.pal");
    EXPECT_EQ(lines[1], "warm colours");
    EXPECT_EQ(lines[2], "9");
    EXPECT_EQ(lines[3], "deep red");
    EXPECT_EQ(lines[4], "12") << "entry B, passed over, as its page showed it";
    EXPECT_EQ(lines[5], "");
    EXPECT_FALSE(tm.read_host_file("C", "warm.bpa")) << "nothing to keep for a new file";
    EXPECT_EQ(load_palette(ctx, "warm"), 0) << "the saved file is a palette";
    EXPECT_EQ(ctx.palette.active_palette[0], 9);
}

// A palette saved without a visit to any colour field holds what its
// pages show: colour 12 in every entry, the second page's included.
TEST_F(PalettePagesTest, ANewPaletteSavedAtOnceHoldsTheColoursItsPageShows) {
    typing = "<F10>";
    edit("plain", 0, key::f10);
    // The colour field is three wide, so 12 leaves one underscore as filler.
    EXPECT_NE(first_entry_row.find("A     12_"), std::string::npos) << first_entry_row;
    const std::vector<std::string> lines = saved_lines("plain.pal");
    ASSERT_EQ(lines.size(), size_t(palette_file_lines));
    for (size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(lines[2 + 2 * k], "12") << "entry " << char('A' + k);
        EXPECT_EQ(lines[3 + 2 * k], "") << "entry " << char('A' + k);
    }
    ASSERT_EQ(load_palette(ctx, "plain"), 0);
    EXPECT_EQ(ctx.palette.active_palette[15], 12);
}

TEST_F(PalettePagesTest, SavingTheActivePaletteMakesItsNewColoursActive) {
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    answers = "Y";
    // Down leaves the description for entry A's colour, where the typed 3 replaces the 7.
    typing = "<Down>3<F10>";
    edit("bright", 1, key::f10);
    EXPECT_EQ(questions, std::vector<std::string>{"Edit active palette?  (Y or N)"});
    EXPECT_EQ(ctx.palette.active_palette[0], 3);
    EXPECT_EQ(ctx.palette.active_palette[1], 8);
    EXPECT_EQ(saved_lines("bright.pal").at(2), "3");
    EXPECT_EQ(tm.read_host_file("C", "bright.bpa"), original) << "the old version is the backup";
    EXPECT_TRUE(row_contains(tm, 25, "Palette: bright "));
}

TEST_F(PalettePagesTest, CancellingTheEditKeepsTheOldColours) {
    ASSERT_EQ(load_palette(ctx, "BRIGHT.PAL"), 0);  // the same file under another spelling
    // The first Y opens the active palette for editing, the second confirms the cancel after Esc.
    answers = "YY";
    typing = "<Down>3<Down><Esc>";  // the 3 is stored when its field is left
    edit("bright", 1, key::esc);
    EXPECT_EQ(questions, (std::vector<std::string>{"Edit active palette?  (Y or N)",
                                                   "Cancel without updating? (Y or N)"}));
    EXPECT_EQ(ctx.palette.active_palette[0], 7);
    EXPECT_EQ(tm.read_host_file("C", "bright.pal"), original);
}

TEST_F(PalettePagesTest, DecliningToEditTheActivePaletteShowsNoPages) {
    ASSERT_EQ(load_palette(ctx, "bright"), 0);
    answers = "N";
    edit("bright", 1, key::esc);
    // The handler sets typed as soon as page one is seen, so false here means it was not up at any
    // wait.
    EXPECT_FALSE(typed);
    EXPECT_TRUE(row_is(tm, 23, ""));
    EXPECT_TRUE(row_is(tm, 24, ""));
}

TEST_F(PalettePagesTest, TheSecondPageHoldsEntriesIToP) {
    // Page two has no description, so PgDn lands on entry I's colour; End jumps to the notes of P.
    typing = "<PgDn>5<Down>ink<End>1<F10>";
    edit("bright", 1, key::f10);
    const std::vector<std::string> lines = saved_lines("bright.pal");
    ASSERT_EQ(lines.size(), size_t(palette_file_lines));
    EXPECT_EQ(lines[2 + 2 * 8], "5") << "entry I";
    EXPECT_EQ(lines[3 + 2 * 8], "ink");
    EXPECT_EQ(lines[3 + 2 * 15], "1") << "notes of entry P, the page's last field";
    EXPECT_EQ(lines[2], "7") << "entry A untouched";
}

}  // namespace
}  // namespace vrx::test
