// The Macros menu's Create and Edit as a user goes through them: the name,
// the checks on it, the template, and the editor on the file.
#include "lib/utilities/utilities_menu.h"

#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/macros/macro_editor_test_support.h"
#include "tests/harness/joined.h"

namespace vrx {
namespace {

using test::record;
using test::words;

// Drives macros_menu with scripted dialogues and checks the macro files and key state it leaves
// behind. Each test writes the files it needs to drive C, queues steps that pair a text expected
// on the screen with the keys to type there, and then calls the menu, which returns after ESC or
// F10 at its bar. all_steps_taken is checked after each run, so a script that stopped early fails
// the test.
constexpr uint16_t f2 = 0x3C00;

class MacrosMenu : public test::MacroEditorTest {
protected:
    // The whole content of a file with one macro: the mark word, a record that gives F2 the keys
    // d, i and r, and a closing zero word.
    std::string dir_macro() const { return test::joined(words({macro_file_mark}), record(f2, {'d', 'i', 'r'}), words({0})); }
};

TEST_F(MacrosMenu, CreateMakesAFileWhoseMacroPlaysOnceActivated) {
    // In the editor F3 starts a definition, F2 is the key defined, Alt-F10 ends its text and F10
    // saves and returns to the menu. The last step waits for the name of the activated file
    // instead of the menu prompt, and its ESC ends the run.
    dialogue({{"Macros:  Activate  Create  Deactivate  Edit  Printout  Remove", "c"},
              {"Enter macro file name - ", "work<Enter>"},
              {"Do you wish to use a template?  (Y or N)", "n"},
              {"Macro: work", "<F3>"},
              {"Enter key to define macro for - ", "<F2>"},
              {"Enter macro for F2 - ", "dir<A-F10>"},
              {"F2    \xE2\x94\x82 dir", "<F10>"},
              {"Macros:", "a"},
              {"Enter macro file name - ", "work<Enter>"},
              {"Macro: work", "<Esc>"}});
    macros_menu(ctx);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("work.mac"), dir_macro());
    // The active name is kept as typed, without the .mac that the file on disk has.
    EXPECT_EQ(ctx.keys.active_macro_file, "work");
    // Typed after the menu has returned, so the keys read below come from the macro: one F2 gives
    // three keys, one for each get_key.
    tm.keys("<F2>");
    EXPECT_EQ(get_key(ctx), 'd');
    EXPECT_EQ(get_key(ctx), 'i');
    EXPECT_EQ(get_key(ctx), 'r');
}

TEST_F(MacrosMenu, CreateFromATemplateKeepsTheTemplate) {
    tm.write_host_file("C", "work.mac", dir_macro());
    // The editor opens with the template's F2 macro already listed, so F10 at once is enough to
    // write it under the new name.
    dialogue({{"Macros:", "c"},
              {"Enter macro file name - ", "copy<Enter>"},
              {"Do you wish to use a template?  (Y or N)", "y"},
              {"Enter template name - ", "work<Enter>"},
              {"F2    \xE2\x94\x82 dir", "<F10>"},
              {"Macros:", "<Esc>"}});
    macros_menu(ctx);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("copy.mac"), dir_macro());
    EXPECT_EQ(macro_file("work.mac"), dir_macro());
}

// Each way out before the editor opens leaves the files as they were and
// comes back to the menu.
TEST_F(MacrosMenu, CreateAndEditStopBeforeTheEditor) {
    tm.write_host_file("C", "work.mac", dir_macro());
    struct Case {
        const char* what;
        std::vector<test::Step> steps;
    };
    // Each case stops at the key that backs out; the loop adds the step that follows in the menu.
    const Case cases[] = {
        {"ESC at the name", {{"Macros:", "c"}, {"Enter macro file name - ", "<Esc>"}}},
        {"an existing file not overwritten",
         {{"Macros:", "c"}, {"Enter macro file name - ", "work<Enter>"},
          {"File already exists, overwrite?  (Y or N)", "n"}}},
        {"ESC at the template question",
         {{"Macros:", "c"}, {"Enter macro file name - ", "new<Enter>"},
          {"Do you wish to use a template?  (Y or N)", "<Esc>"}}},
        {"ESC at the template name",
         {{"Macros:", "c"}, {"Enter macro file name - ", "new<Enter>"},
          {"Do you wish to use a template?  (Y or N)", "y"}, {"Enter template name - ", "<Esc>"}}},
        {"a file to edit that is not there",
         {{"Macros:", "e"}, {"Enter macro file name - ", "none<Enter>"},
          {"File \"none.mac\" not found, retry? (Y or N)", "n"}}},
    };
    for (const Case& c : cases) {
        std::vector<test::Step> steps = c.steps;
        // Shows that the menu is waiting again after the way out, and its ESC lets macros_menu
        // return so that the next case can start.
        steps.push_back({"Macros:", "<Esc>"});
        dialogue(steps);
        macros_menu(ctx);
        EXPECT_TRUE(all_steps_taken()) << c.what;
        EXPECT_EQ(macro_file("work.mac"), dir_macro()) << c.what;
        EXPECT_FALSE(tm.read_host_file("C", "new.mac")) << c.what;
    }
}

TEST_F(MacrosMenu, EditShowsTheFilesMacrosAndOverwriteStartsEmpty) {
    tm.write_host_file("C", "work.mac", dir_macro());
    // ESC leaves the first editor with the file unchanged. The second pass overwrites the same
    // name without a template, and the check inside the step runs while the editor waits: the
    // first row must hold only the vertical line, \xB3 on the screen and \xE2\x94\x82 in the
    // steps' UTF-8.
    dialogue({{"Macros:", "e"},
              {"Enter macro file name - ", "work<Enter>"},
              {"F2    \xE2\x94\x82 dir", "<Esc>"},
              {"Macros:", "c"},
              {"Enter macro file name - ", "work<Enter>"},
              {"File already exists, overwrite?  (Y or N)", "y"},
              {"Do you wish to use a template?  (Y or N)", "n"},
              {"F3=Define", "<F10>", [&] { EXPECT_EQ(cells_text(4, 3, 11), "      \xB3  "); }},
              {"Macros:", "<Esc>"}});
    macros_menu(ctx);
    EXPECT_TRUE(all_steps_taken());
    // A file without macros is not zero bytes long: it still has the mark and the closing zero
    // word.
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark, 0}));
}

}  // namespace
}  // namespace vrx
