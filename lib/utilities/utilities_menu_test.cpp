// Tests of the Utilities menus: the Files menu bar's keys, the kinds of
// file the Files command lists, and its commands as the user runs them.
#include "lib/utilities/utilities_menu.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "lib/keys/key_codes.h"
#include "platform/dos/swap_note.h"
#include "lib/forms/file_list_test_fixture.h"
#include "tests/harness/case_names.h"
#include "tests/harness/dialogue.h"

namespace vrx {
namespace {

// Drives the Utilities menus with scripted keys on a test machine and checks what the user would
// see and what is left on the disk. script() sets a wait handler that notes rows 23 and 24, the
// listed names and the list's directory before it types the next string, so index n of each record
// shows the state after n strings. The records grow from run to run, so a test that counts them
// over several runs clears them in between.
class UtilitiesMenuTest : public test::FileListTest {
protected:
    // Files the tests put under data/ on C are therefore the ones a bare pattern such as *.pal
    // finds.
    UtilitiesMenuTest() { ctx.files.data_directory = "c:\\data\\"; }

    // Like steps(), and the list's names and directory are noted at each wait.
    void script(std::vector<std::string> scripts) {
        // The handler owns copies of the strings and of the counter i, so it stays valid after
        // script() returns, and each call of script() starts again from the first string.
        tm.on_wait([this, scripts, i = size_t(0)](test::TestMachine& t) mutable {
            seen.push_back(trimmed(23));
            menus.push_back(trimmed(24));
            lists.push_back(names());
            directories.push_back(ctx.file_list.list_directory);
            // The notes above are taken first, so a wait beyond the script still adds an entry.
            // ESC is then typed to let the program back out instead of waiting on.
            if (i >= scripts.size()) {
                ADD_FAILURE() << "the program waits for more keys than the test gives\n" << t.screen();
                t.keys("<Esc>");
                return;
            }
            t.keys(scripts[i++]);
        });
    }

    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> directories;
    std::vector<std::string> menus;  // the menu row at each wait
};

// Selections count from 1 in this order, so 3 is Erase and 5 is Rename.
const std::array<std::string, 6> items = {"Copy", "Directory", "Erase", "Printout", "Rename", "Sort"};

// The keys typed at the bar, then what files_menu must leave behind: the key it returns, the item
// selected and the number of buzzes.
struct MenuKeyCase {
    std::string keys;
    uint16_t result;
    int16_t selection;
    size_t buzzes;
};
// GoogleTest finds this overload by the argument's type and names a failing case by its keys
// instead of dumping its bytes.
void PrintTo(const MenuKeyCase& c, std::ostream* out) { *out << c.keys; }

class FilesMenuKeys : public UtilitiesMenuTest, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(FilesMenuKeys, HandsBackListKeysAndChoosesByFirstLetter) {
    const MenuKeyCase& c = GetParam();
    tm.keys(c.keys);
    // Each case starts on Copy, so the expected selections are counted from there.
    int16_t selection = 1;
    EXPECT_EQ(files_menu(ctx, 24, 1, "Files: ", selection, items), c.result) << c.keys;
    EXPECT_EQ(selection, c.selection) << c.keys;
    EXPECT_EQ(buzzes(), c.buzzes) << c.keys;
    EXPECT_EQ(trimmed(24), "Files:  Copy  Directory  Erase  Printout  Rename  Sort") << c.keys;
}

// "r" selects item 5 and comes back as ENTER without ENTER being typed. Left from item 1 wraps to
// 6, so "<Left><Right> " goes 1, 6, 1 and the blank moves on to 2. "z" starts no item, so it
// buzzes once and leaves the selection at 1. F7, PgDn and Home are handed back with the selection
// as it stands.
INSTANTIATE_TEST_SUITE_P(Cases, FilesMenuKeys,
                         ::testing::Values(MenuKeyCase{"r", key::enter, 5, 0}, MenuKeyCase{"E", key::enter, 3, 0},
                                           MenuKeyCase{"<Left><Enter>", key::enter, 6, 0},
                                           MenuKeyCase{"<Right><Right><F7>", key::f7, 3, 0},
                                           MenuKeyCase{"<Left><Right> <PgDn>", key::page_down, 2, 0},
                                           MenuKeyCase{"z<wait><Home>", key::home, 1, 1},
                                           MenuKeyCase{"<Left><Esc>", key::esc, 6, 0}),
                         test::named_by(&MenuKeyCase::keys));

// The File type menu's choice: All lists the system's own kinds only;
// Specify with an empty answer lists every file.
TEST_F(UtilitiesMenuTest, AllListsTheSystemKindsAndSpecifyEmptyListsEveryFile) {
    file("C", "data/plan.pal");
    file("C", "data/x.dat");
    file("C", "data/setup.$");
    file("C", "data/readme.doc");
    struct Case {
        std::string keys;
        std::vector<std::string> listed;
    };
    // Only readme.doc tells the two choices apart. The names are expected in alphabetical order,
    // although x.dat is made before setup.$.
    for (const Case& c : {Case{"a", {"plan", "setup", "x"}}, Case{"s<Enter>", {"plan", "readme", "setup", "x"}}}) {
        seen.clear();
        lists.clear();
        script({c.keys, "<Esc>"});
        choose_file_type(ctx);
        // One wait at the type menu and one at the list, so lists[1] is the list; "s<Enter>"
        // answers the menu and the empty prompt in a single string.
        ASSERT_EQ(lists.size(), 2u) << c.keys;
        EXPECT_EQ(lists[1], c.listed) << c.keys;
        EXPECT_EQ(ctx.file_list.count, 0) << "the list is emptied at the end";
    }
}

TEST_F(UtilitiesMenuTest, APatternThatMatchesNothingEndsWithNoMatchingFiles) {
    file("C", "data/plan.pal");
    script({"o<Right><Right><Right><Enter>", " "});  // Other, Macro: no .mac file
    choose_file_type(ctx);
    // The message is the second and last wait: no list opens after it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].find("No matching files"), std::string::npos);
}

TEST_F(UtilitiesMenuTest, EraseAsksFirstAndDeletesTheMarkedFileOnYes) {
    // N goes first and must leave both files; the Y round then writes them again and loses only
    // plan.pal, the first name.
    for (const std::string answer : {"N", "Y"}) {
        file("C", "data/plan.pal");
        file("C", "data/work.pal");
        seen.clear();
        lists.clear();
        // F7 marks the entry under the cursor and e picks Erase by its first letter, both at the
        // first wait.
        script({"<F7>e", answer, "<Esc>"});
        files_command(ctx, "*.pal");
        ASSERT_EQ(seen.size(), 3u) << answer;
        EXPECT_EQ(seen[1], "Are you sure? (Y or N)");
        const bool erased = answer == "Y";
        EXPECT_EQ(tm.read_host_file("C", "data/plan.pal").has_value(), !erased) << answer;
        EXPECT_EQ(lists[2], (erased ? std::vector<std::string>{"work"} : std::vector<std::string>{"plan", "work"}))
            << "the list is built again after an erase";
    }
}

TEST_F(UtilitiesMenuTest, DirectoryAsksAboutMarkedEntriesBeforeTheDirectory) {
    file("C", "data/plan.pal");
    // N keeps the list and its mark, so one ESC is enough to end the command.
    script({"<F7>d", "N", "<Esc>"});
    files_command(ctx, "*.pal");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "File selections will be lost, continue? (Y or N)");

    seen.clear();
    // With nothing marked the question is skipped. The first ESC leaves the directory prompt and
    // the second leaves the list.
    script({"d", "<Esc>", "<Esc>"});
    files_command(ctx, "*.pal");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "Enter new directory -");
}

TEST_F(UtilitiesMenuTest, DirectoryListsTheSamePatternInTheNewDirectory) {
    file("C", "data/plan.pal");
    file("A", "other.pal");
    // It has the same base name as other.pal, so a lost pattern would show as a second "other" in
    // the list.
    file("A", "other.dat");
    script({"d", "a:<Enter>", "<Esc>"});
    files_command(ctx, "*.pal");
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[2], (std::vector<std::string>{"other"}));
    EXPECT_EQ(directories[2], "a:");
}

// A folder listed by its name keeps the list's pattern (every file), so
// Directory can list it again, or any other folder, however it is named.
TEST_F(UtilitiesMenuTest, DirectoryAfterAFolderListedByName) {
    // Three spellings of the folder are each followed by three answers, nine runs in all; the bare
    // name "few" is found under the data directory.
    for (const char* name : {"few", "c:\\data\\few", "c:\\data\\few\\"}) {
        for (const char* answer : {"c:\\data\\few", "c:\\data\\few\\", "a:"}) {
            SCOPED_TRACE(testing::Message() << name << " then " << answer);
            file("C", "data/few/a.dat");
            file("C", "data/few/b.pro");
            file("C", "data/few/c.txt");
            file("A", "other.txt");
            seen.clear();
            lists.clear();
            script({"s", std::string(name) + "<Enter>", "d", std::string(answer) + "<Enter>", "<Esc>"});
            choose_file_type(ctx);
            // The waits are the type menu, the Specify prompt, the first list, the directory
            // prompt and the new list, so the two lists are lists[2] and lists[4].
            ASSERT_EQ(lists.size(), 5u);
            EXPECT_EQ(lists[2], (std::vector<std::string>{"a", "b", "c"}));
            // Only "a:" starts with an a; the other two answers name the folder already listed and
            // must give its three files again.
            const std::vector<std::string> again =
                answer[0] == 'a' ? std::vector<std::string>{"other"} : std::vector<std::string>{"a", "b", "c"};
            EXPECT_EQ(lists[4], again);
            EXPECT_EQ(seen[4].find("No matching files"), std::string::npos) << seen[4];
        }
    }
}

// Notes in a folder that the system did not write (from a diskette, an
// archive, by hand): the folder listed through Files, Specify, and copied
// into under a new name and then over that file. Each note is reported
// once and never followed: every file stays as it was, the note too, and
// the copy over a file there, which cannot note its swap, is refused.
TEST_F(UtilitiesMenuTest, ANoteTheSystemDidNotWriteIsReportedOnceAndNeverFollowed) {
    // Builds a note through swap_note_text, for the cases where the sizes in the note, not its
    // form, disagree with the files.
    auto note = [](const char* destination, const char* old_side, const char* new_side, uint32_t old_size,
                   uint32_t new_size) {
        machine::SwapNote n;
        n.destination = destination;
        n.old_side = old_side;
        n.new_side = new_side;
        n.old_size = old_size;
        n.new_size = new_size;
        return machine::swap_note_text(n);
    };
    using Files = std::map<std::string, std::string>;  // host path on C: -> contents
    struct Case {
        const char* what;
        std::string note;
        Files files;
    };
    // In the third case the note gives s.$$1 3 bytes and s.$$0 4, while "user" has 4 and "own" has
    // 3. In the last, s.$$0 holds 24 bytes against the 4 noted, and s.$$1 is not there at all.
    const Case cases[] = {
        {"names of the folders above", "s.dat\r\n..\\p1.dat\r\n..\\..\\setup.$\r\n",
         {{"data/p1.dat", "a picture"}, {"setup.$", "the system's setup"}}},
        {"three files of the folder", "a.dat\r\nb.dat\r\nc.dat\r\n",
         {{"data/sub/a.dat", "a"}, {"data/sub/b.dat", "bb"}, {"data/sub/c.dat", "ccc"}}},
        {"a swap whose side files are of other sizes", note("s.dat", "s.$$1", "s.$$0", 3, 4),
         {{"data/sub/s.$$1", "user"}, {"data/sub/s.$$0", "own"}}},
        {"a side file larger than the copy", note("s.dat", "s.$$1", "s.$$0", 3, 4),
         {{"data/sub/s.dat", "old"}, {"data/sub/s.$$0", "a file of the user's own"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one disk, so whatever an earlier one left must go, or it would be
        // counted in the folder at the end.
        std::filesystem::remove_all(tm.host_path("C", "data"));
        std::filesystem::remove(tm.host_path("C", "setup.$"));
        Files files = c.files;
        // The note and z.dat join the map, so the comparison at the end covers them as well as the
        // case's own files.
        files["data/sub/COPYSWAP.$$$"] = c.note;
        files["data/sub/z.dat"] = "to copy";
        for (const auto& [path, contents] : files) file("C", path, 1987, 3, 5, 13, 7, contents);
        // The note has the same path in every case, so a remembered report would keep the message
        // from appearing in the later ones.
        ctx.files.notes_reported.clear();  // as in a new run

        const std::string reported = "Note \"c:\\data\\sub\\COPYSWAP.$$$\" not followed";
        {
            // The inner braces end the dialogue before the disk is checked. In the copy keys the
            // first c picks Copy and the second begins the path.
            test::Dialogue dialogue(tm, {
                {"", "s"},
                {"", "c:\\data\\sub\\*.*<Enter>"},
                {reported, " "},
                {"Files:", "<End><F7>cc:\\data\\sub\\y.dat<Enter>"},  // the last name, z.dat
                {"Files:", "<End><F7>cc:\\data\\sub\\y.dat<Enter>"},
                {"y.dat already exists, overwrite?", "Y"},
                {"File \"z.dat\" not copied", " "},
                {"Files:", "<Esc>"},
            });
            choose_file_type(ctx);
        }
        // The first copy succeeds, so y.dat is expected with the contents of z.dat.
        files["data/sub/y.dat"] = "to copy";
        for (const auto& [path, contents] : files) EXPECT_EQ(tm.read_host_file("C", path), contents) << path;
        size_t in_sub = 0;
        // The comparison above finds changed or lost files but not extra ones, so the entries are
        // counted too. In the first case that makes three: the note, z.dat and y.dat, as its other
        // files lie outside the folder.
        for (const auto& entry : std::filesystem::directory_iterator(tm.host_path("C", "data/sub"))) {
            (void)entry;
            ++in_sub;
        }
        EXPECT_EQ(in_sub, size_t(std::count_if(files.begin(), files.end(),
                                               [](const auto& f) { return f.first.starts_with("data/sub/"); })))
            << "nothing more in the folder";
    }
}

TEST_F(UtilitiesMenuTest, SortByDateThenNameListsTheOldestFirst) {
    file("C", "data/aaa.pal", 1990, 1, 1);
    file("C", "data/bbb.pal", 1985, 6, 1);
    file("C", "data/ccc.pal", 1987, 3, 5);
    // s opens Sort, d takes the date as first key and n the name as second. The three dates
    // differ, so they alone settle the order: 1985, 1987, 1990.
    script({"s", "d", "n", "<Esc>"});
    files_command(ctx, "*.pal");
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{"aaa", "bbb", "ccc"}));
    EXPECT_EQ(lists[3], (std::vector<std::string>{"bbb", "ccc", "aaa"}));
}

TEST_F(UtilitiesMenuTest, PrintoutSendsTheListToThePrinter) {
    file("C", "data/plan.pal");
    // p opens the printing question, ENTER starts the printing, and ESC leaves the list that comes
    // back.
    script({"p", "<Enter>", "<Esc>"});
    files_command(ctx, "*.pal");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], "Press ENTER to begin printing, or ESC to cancel");
    EXPECT_NE(tm.printer_output().find("DIRECTORY: c:\\data\\\r\n"), std::string::npos);
    EXPECT_NE(tm.printer_output().find("\r\n       plan       pal   palette"), std::string::npos);
}

TEST_F(UtilitiesMenuTest, MacrosAndPalettesChoicesOpenTheirMenus) {
    // The seven waits are Utilities, Macros, the message after d, Macros again, Utilities,
    // Palettes and Utilities, which is why the checks look at 1, 2, 5 and 6.
    script({"m", "d", " ", "<Esc>", "p", "<Esc>", "<Esc>"});
    utilities_menu(ctx);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_TRUE(menus[1].starts_with("Macros:")) << menus[1];
    EXPECT_NE(seen[2].find("No macro file active"), std::string::npos);
    EXPECT_TRUE(menus[5].starts_with("Palettes:")) << menus[5];
    EXPECT_TRUE(menus[6].starts_with("Utilities:")) << menus[6];
    // The menu row must be blank once the last ESC has left the Utilities.
    EXPECT_EQ(trimmed(24), "");
}

}  // namespace
}  // namespace vrx
