// The macro editor: its screen, defining, removing and clearing macros,
// leaving with and without saving, and the active file around it.
#include "lib/macros/macro_editor.h"

#include "lib/keys/key_codes.h"
#include "lib/macros/macro_editor_test_support.h"
#include "lib/screen/screen.h"
#include "tests/harness/case_names.h"

namespace vrx {
namespace {

using test::record;
using test::Step;
using test::words;

// Runs the macro editor on a test machine with scripted keys and checks screen cells, messages,
// buzzes, the table and the saved bytes. A test writes its macro files, passes dialogue() the
// steps and then calls edit_macro_file, which returns when the editor has ended; the script must
// therefore be set up first. A step is a text to wait for, the keys to type then and, where
// needed, a check that runs before those keys. all_steps_taken() afterwards tells whether the
// script was used up. Limits, refusals, cancelling and the file active before are tables of cases,
// with one test body for each table.
constexpr uint16_t f2 = 0x3C00, f5 = 0x3F00;
using Table = std::vector<std::pair<uint16_t, std::vector<uint16_t>>>;

class MacroEditor : public test::MacroEditorTest {};

// Builds keys to type as well as expected screen text: repeated("^F10", 17) is the 68 characters
// of a full macro row.
std::string repeated(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

TEST_F(MacroEditor, ScreenLayoutCellByCell) {
    ScreenScheme& s = ctx.screen.scheme;
    // The three attributes differ, so a cell painted with the wrong one of them is noticed.
    s.attr_panel = 0x1F;
    s.attr_band = 0x13;
    s.attr_normal = 0x0E;
    write_macro_file("work.mac", record(f2, {'a', key::enter, f5, 'b'}) + record(key::tab, {'x'}));
    // The checks sit in a callback that runs while the editor waits for a key. Without this flag
    // the test would pass even if the callback had not run at all.
    bool looked = false;
    tm.on_wait([&](test::TestMachine& t) {
        looked = true;
        struct Cell {
            int row, column;
            uint8_t character;
        };
        const Cell frame[] = {{1, 1, 0xC9},   {1, 80, 0xBB},  {22, 1, 0xC8},  {22, 80, 0xBC}, {3, 1, 0xCC},
                              {3, 80, 0xB9},  {1, 9, 0xD1},   {3, 9, 0xD8},   {22, 9, 0xCF},  {1, 2, 0xCD},
                              {1, 79, 0xCD},  {3, 40, 0xCD},  {22, 79, 0xCD}, {2, 1, 0xBA},   {21, 80, 0xBA},
                              {2, 9, 0xB3},   {4, 9, 0xB3},   {21, 9, 0xB3}};
        for (const Cell& c : frame) {
            EXPECT_EQ(t.character(c.row, c.column), c.character) << c.row << "," << c.column;
            EXPECT_EQ(t.attr(c.row, c.column), 0x1F) << c.row << "," << c.column;
        }
        EXPECT_EQ(cells_text(2, 2, 8), "  Key  ");
        // 29 blanks from column 10 put the title at column 39, and its 12 letters end at column
        // 50.
        EXPECT_EQ(cells_text(2, 10, 50), std::string(29, ' ') + "Macro String");
        EXPECT_TRUE(test::attrs_are(t, 2, 2, 79, 0x1F));
        // Entry 0 on row 4: the key at column 3, its codes from column 11,
        // characters in attr_panel and named keys in attr_band.
        EXPECT_EQ(cells_text(4, 2, 17), " F2    \xB3 aCrF5b ");
        EXPECT_EQ(t.attr(4, 3), 0x13);
        // One colour for each cell, not for each key: a takes one cell, Cr and F5 two each, b one.
        const uint8_t colours[] = {0x1F, 0x13, 0x13, 0x13, 0x13, 0x1F};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(t.attr(4, 11 + i), colours[i]) << 11 + i;
        EXPECT_EQ(cells_text(5, 3, 12), "Tb    \xB3 x ");
        // Row 6 belongs to entry 2, which is unused: seven blanks, the divider and 70 blanks fill
        // columns 2 to 79.
        EXPECT_EQ(cells_text(6, 2, 79), std::string(7, ' ') + "\xB3" + std::string(70, ' '));
        EXPECT_TRUE(test::attrs_are(t, 21, 10, 79, 0x1F));
        // The widths add up to the whole row: 16 blanks, 19 characters from column 17, 21 blanks
        // and 24 characters from column 57 to 80.
        EXPECT_EQ(tm.row_bytes(24), std::string(16, ' ') + "F3=Define F4=Remove" + std::string(21, ' ') +
                                        "F8=Clear        F10=Done");
        EXPECT_TRUE(test::attrs_are(t, 24, 1, 80, 0x0E));
        EXPECT_EQ(trimmed(25).substr(54), "Macro: work");
        // Nothing was changed, so this ESC ends the editor without a question and edit_macro_file
        // can return.
        t.keys("<Esc>");
    });
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(looked);
}

// A file can hold 52 codes of four-letter names, wider than the row.
TEST_F(MacroEditor, AMacroWiderThanTheRowEndsAtTheFrame) {
    write_macro_file("work.mac", record('w', std::vector<uint16_t>(max_macro_codes, key::ctrl_f10)) +
                                     record('v', {'1'}));
    dialogue({{"F3=Define", "<Esc>", [&] {
                   // Seventeen names of four characters fill columns 11 to 78. The eighteenth
                   // would need columns 79 to 82 and is left out whole, so column 79 stays blank
                   // and the frame at column 80 is intact.
                   EXPECT_EQ(cells_text(4, 11, 78), repeated("^F10", 17));
                   EXPECT_EQ(tm.character(4, 79), ' ');
                   EXPECT_EQ(tm.character(4, 80), 0xBA);
                   // A row cut short has no effect on the next entry, which still starts on its
                   // own row.
                   EXPECT_EQ(cells_text(5, 1, 11), "\xBA v     \xB3 1");
               }}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
}

// Names up to the last column inside the frame are shown; the name that
// would reach the frame is not, however narrow.
TEST_F(MacroEditor, AMacroRowUsesItsLastColumnButNeverTheFrame) {
    std::vector<uint16_t> codes(17, key::ctrl_f10);  // columns 11 to 78
    codes.push_back('a');                            // column 79
    codes.push_back('b');                            // would be drawn on the frame
    write_macro_file("work.mac", record('u', codes));
    dialogue({{"F3=Define", "<Esc>", [&] {
                   EXPECT_EQ(cells_text(4, 11, 79), repeated("^F10", 17) + "a");
                   EXPECT_EQ(tm.character(4, 80), 0xBA);
               }}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
}

TEST_F(MacroEditor, DefiningF2ShowsEachKeyByNameAndStoresTheCodes) {
    ScreenScheme& s = ctx.screen.scheme;
    // Both colours have a background part, so the prompt line shows whether it was masked off:
    // 0x9F must become 0x0F and 0x53 must become 0x03.
    s.attr_panel = 0x9F;
    s.attr_band = 0x53;
    write_macro_file("work.mac", "");
    dialogue({
        {"F3=Define F4=Remove", "<F3>"},
        {"Enter key to define macro for - ", "<F2>"},
        {"Shift F10 - Backspace    Alt F10 - Finish", "a<Enter><F5>b"},
        {"Enter macro for F2 - aCrF5b", "<A-F10>",
         [&] {
             // Only the foreground of the key colours on the prompt line.
             EXPECT_TRUE(test::attrs_are(tm, 23, 1, 20, s.attr_prompt));
             const uint8_t colours[] = {0x0F, 0x03, 0x03, 0x03, 0x03, 0x0F};
             for (int i = 0; i < 6; ++i) EXPECT_EQ(tm.attr(23, 22 + i), colours[i]) << 22 + i;
             uint16_t row = 0, column = 0;
             uint8_t start = 0, end = 0;
             get_cursor(ctx, row, column, start, end);
             EXPECT_EQ(row, 23);
             // The prompt "Enter macro for F2 - " is 21 characters long, so the names start at
             // column 22. The six cells of aCrF5b end at column 27, and the cursor waits at 28.
             EXPECT_EQ(column, 28);  // behind the last name
             EXPECT_EQ(start, 2);    // half block
         }},
        {" F2    \xE2\x94\x82 aCrF5b ", "<F10>",
         [&] {
             // The definition used the message row and the key line's row for its prompts. Both
             // must be back in order once the macro is stored.
             EXPECT_TRUE(test::row_is(tm, 23, ""));
             EXPECT_EQ(trimmed(24).substr(16, 19), "F3=Define F4=Remove");
         }},
    });
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    // The saved file is the mark word, the macros in table order and a zero word that ends the
    // list.
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark}) + record(f2, {'a', key::enter, f5, 'b'}) + words({0}));
    EXPECT_EQ(buzzes(), 0u);
}

// Keys inside the editor come from the keyboard itself: F1 is a code of
// the macro and a macro key is taken as typed, not played.
TEST_F(MacroEditor, F1AndMacroKeysAreTakenAsTyped) {
    write_macro_file("work.mac", record('p', {'1', '2'}));
    // Loading the file first puts the macro on p in force, so playing it would give 1 and 2 in
    // place of the typed p. It also makes work the active file, which is why the editor begins
    // with a question.
    ASSERT_EQ(load_macro_file(ctx, "work"), 1);
    dialogue({{"Edit active macros?  (Y or N)", "y"},
              {"F3=Define", "<F3>"},
              {"Enter key to define", "<F2>"},
              {"Enter macro for F2 - ", "p<F1><A-F10>"},
              {"F3=Define", "<F10>"}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("work.mac"),
              words({macro_file_mark}) + record('p', {'1', '2'}) + record(f2, {'p', key::f1}) + words({0}));
}

struct LimitCase {
    const char* what;
    std::string typed;     // the keys, the last of them refused
    size_t stored;         // codes in the macro
};

// A failing case is named by what it tries.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.what; }

class MacroEditorLimits : public test::MacroEditorTest, public ::testing::WithParamInterface<LimitCase> {};

// The prompt is awaited a second time because a refused key does not end the definition: Alt-F10
// still stores what was accepted up to then.
TEST_P(MacroEditorLimits, TheKeyBeyondTheLimitBuzzesAndIsNotAdded) {
    const LimitCase& c = GetParam();
    write_macro_file("work.mac", "");
    dialogue({{"F3=Define", "<F3>"}, {"Enter key to define", "x"}, {"Enter macro for x - ", c.typed},
              {"Enter macro for x - ", "<A-F10>"}, {"F3=Define", "<F10>"}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    // A single buzz means that the keys before the last one were accepted.
    EXPECT_EQ(buzzes(), 1u) << c.what;
    // No file was active before the editor, so none is afterwards. The saved file has to be loaded
    // to look at its macro.
    load_macro_file(ctx, "work");
    ASSERT_EQ(table().size(), 1u) << c.what;
    EXPECT_EQ(table()[0].second.size(), c.stored) << c.what;
    // The number of codes alone would not show a z that had taken the place of the last accepted
    // key.
    EXPECT_EQ(table()[0].second.back() == 'z', false) << c.what;
}

// Both limits are tested before a key is added. F5 is two characters wide, so 26 of them reach
// width 52 and z is refused after 26 codes. After 25 the width is 50, ^F10 still goes in and makes
// it 54, and z is refused then.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroEditorLimits,
    ::testing::Values(LimitCase{"the 53rd key", repeated("a", 52) + "z", 52},
                      // Shift-Tab has no name: 52 of them are still below
                      // the width limit, and the count alone refuses the 53rd.
                      LimitCase{"the 53rd key of no width", repeated("<S-Tab>", 52) + "z", 52},
                      LimitCase{"a key at width 52", repeated("<F5>", 26) + "z", 26},
                      // Below 52 a name still goes in whole, so a macro can
                      // end a few characters wider.
                      LimitCase{"a wide name at width 50", repeated("<F5>", 25) + "<C-F10>z", 26}),
    test::named_by(&LimitCase::what));

// The prompt for x is 20 characters long, so its names start at column 21. Taking back F5 writes
// five blanks from column 23, behind ab, which covers the two cells of the name. The c typed next
// takes the freed place, so the file holds a, b and c.
TEST_F(MacroEditor, ShiftF10TakesBackTheLastKeyAndOnAnEmptyMacroBuzzes) {
    write_macro_file("work.mac", "");
    dialogue({{"F3=Define", "<F3>"},
              {"Enter key to define", "x"},
              {"Enter macro for x - ", "<S-F10>"},  // nothing to take back
              {"Enter macro for x - ", "ab<F5><S-F10>",
               [&] { EXPECT_EQ(buzzes(), 1u); }},
              {"Enter macro for x - ab", "c<A-F10>",
               [&] { EXPECT_EQ(cells_text(23, 21, 28), "ab      "); }},
              {"F3=Define", "<F10>"}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark}) + record('x', {'a', 'b', 'c'}) + words({0}));
}

// A macro of no keys would be listed but not saved: Alt-F10 refuses it
// and the prompt stays for the keys.
TEST_F(MacroEditor, AltF10OnAnEmptyMacroBuzzesAndWaitsForItsKeys) {
    write_macro_file("work.mac", record('a', {'1'}));
    dialogue({{"F3=Define", "<F3>"},
              {"Enter key to define", "x"},
              {"Enter macro for x - ", "<A-F10>"},
              {"Enter macro for x - ", "y<A-F10>", [&] { EXPECT_EQ(buzzes(), 1u); }},
              {"F3=Define", "<F10>", [&] { EXPECT_EQ(cells_text(5, 3, 11), "x     \xB3 y"); }}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(buzzes(), 1u);
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark}) + record('a', {'1'}) + record('x', {'y'}) + words({0}));
}

// The steps stop short of leaving the editor, since the test body adds the F10 that ends each
// case.
struct RefusalCase {
    const char* what;
    std::string records;  // the file's macros
    std::vector<Step> steps;
    std::vector<std::string> messages;
    size_t buzzes;  // an error message buzzes too
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class MacroEditorRefusals : public test::MacroEditorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MacroEditorRefusals, RefusedKeysLeaveTheFileAsItWas) {
    const RefusalCase& c = GetParam();
    write_macro_file("work.mac", c.records);
    const std::string before = macro_file("work.mac");
    std::vector<Step> steps = c.steps;
    // Leaving with F10 rather than ESC matters here: a table changed by a refused key would be
    // saved and the bytes would differ.
    steps.push_back({"F3=Define", "<F10>"});
    dialogue(steps);
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken()) << c.what;
    EXPECT_EQ(messages, c.messages) << c.what;
    EXPECT_EQ(buzzes(), c.buzzes) << c.what;
    EXPECT_EQ(macro_file("work.mac"), before) << c.what;
}

// Keys a to r with one code each, exactly as many macros as the table can hold.
std::string eighteen_records() {
    std::string bytes;
    for (uint16_t k = 0; k < macro_table_size; ++k) bytes += record(uint16_t('a' + k), {'1'});
    return bytes;
}

// A full table is noticed before a key is asked for, so that case has no key step. Reserved keys
// and unknown editor keys buzz without a message, while ESC and the answer No do neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroEditorRefusals,
    ::testing::Values(
        RefusalCase{"a full table", eighteen_records(), {{"F3=Define", "<F3>"}},
                    {"No more macros may be defined - macro table is full"}, 1},
        RefusalCase{"a key already defined", record('a', {'1'}), {{"F3=Define", "<F3>"}, {"Enter key to define", "a"}},
                    {"Macro key already defined, must first be removed"}, 1},
        RefusalCase{"F10 cannot carry a macro", "", {{"F3=Define", "<F3>"}, {"Enter key to define", "<F10>"}}, {}, 1},
        RefusalCase{"ESC at the key drops the definition", "",
                    {{"F3=Define", "<F3>"}, {"Enter key to define", "x"}, {"Enter macro for x", "abc<Esc>"}}, {}, 0},
        RefusalCase{"removing a key with no macro", record('a', {'1'}),
                    {{"F3=Define", "<F4>"}, {"Enter key to remove macro for - ", "b"}}, {"Macro key not defined"}, 1},
        RefusalCase{"Alt-F10 as the key to remove", record('a', {'1'}),
                    {{"F3=Define", "<F4>"}, {"Enter key to remove macro for - ", "<A-F10>"}}, {}, 1},
        RefusalCase{"a key the editor does not know", record('a', {'1'}), {{"F3=Define", "z"}}, {}, 1},
        RefusalCase{"F8 answered No", record('a', {'1'}), {{"F3=Define", "<F8>"}, {"Are you sure?  (Y or N)", "n"}},
                    {}, 0}),
    test::named_by(&RefusalCase::what));

TEST_F(MacroEditor, RemovingTheFirstOfThreeMovesTheOthersUp) {
    write_macro_file("work.mac", record('a', {'1'}) + record('b', {'2'}) + record('c', {'3'}));
    // Counted before the editor opens, while no macro file is loaded, so the same count afterwards
    // means that the strings of the edited table were given back.
    const uint32_t blocks = tm->heap.blocks_in_use();
    dialogue({{"F3=Define", "<F4>"},
              {"Enter key to remove macro for - ", "a"},
              {"F3=Define", "<F10>",
               [&] {
                   // Rows follow table positions: b moves from row 5 to row 4 and c from row 6 to
                   // row 5. Row 6 must be blank, with no second copy of c left on it.
                   EXPECT_EQ(cells_text(4, 3, 11), "b     \xB3 2");
                   EXPECT_EQ(cells_text(5, 3, 11), "c     \xB3 3");
                   EXPECT_EQ(cells_text(6, 3, 11), "      \xB3  ");
               }}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark}) + record('b', {'2'}) + record('c', {'3'}) + words({0}));
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);  // no file active afterwards, no string kept
}

TEST_F(MacroEditor, ClearAsksFirstAndEmptiesTheTable) {
    write_macro_file("work.mac", record('a', {'1'}) + record('b', {'2'}));
    dialogue({{"F3=Define", "<F8>"}, {"Are you sure?  (Y or N)", "y"},
              {"F3=Define", "<F10>", [&] { EXPECT_EQ(cells_text(4, 3, 11), "      \xB3  "); }}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    // An empty table is still saved as a file, made of the mark word and the ending zero word.
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark, 0}));
}

// ESC asks only after a change; F3 and F4 count as one even when they
// changed nothing.
struct CancelCase {
    const char* what;
    std::vector<Step> before_esc;
    // True when ESC must bring up the question. The test then answers it twice, first with No and
    // then with Yes.
    bool asks;
};
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.what; }

class MacroEditorCancel : public test::MacroEditorTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(MacroEditorCancel, EscAsksOnlyAfterAChange) {
    const CancelCase& c = GetParam();
    write_macro_file("work.mac", record('a', {'1'}));
    const std::string before = macro_file("work.mac");
    std::vector<Step> steps = c.before_esc;
    steps.push_back({"F3=Define", "<Esc>"});
    // Answering No has to lead back to the editor with the change still noted, so the second ESC
    // must ask again before Yes ends it.
    if (c.asks) {
        steps.push_back({"Cancel without updating? (Y or N)", "n"});  // stays
        steps.push_back({"F3=Define", "<Esc>"});
        steps.push_back({"Cancel without updating? (Y or N)", "y"});
    }
    dialogue(steps);
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken()) << c.what;
    EXPECT_EQ(macro_file("work.mac"), before) << c.what;
    // Leaving without saving must not create a work.bma next to the file either.
    EXPECT_FALSE(tm.read_host_file("C", "work.bma")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MacroEditorCancel,
    ::testing::Values(CancelCase{"nothing done", {}, false},
                      CancelCase{"F3 then ESC at the key", {{"F3=Define", "<F3>"}, {"Enter key to define", "<Esc>"}},
                                 true},
                      CancelCase{"F4 then ESC", {{"F3=Define", "<F4>"}, {"Enter key to remove", "<Esc>"}}, true},
                      CancelCase{"a macro defined",
                                 {{"F3=Define", "<F3>"}, {"Enter key to define", "x"}, {"Enter macro", "y<A-F10>"}},
                                 true}),
    test::named_by(&CancelCase::what));

TEST_F(MacroEditor, EditingTheActiveFileAsksFirstAndNoChangesNothing) {
    ctx.files.data_directory = "c:\\data\\";
    write_macro_file("data/work.mac", record('a', {'1'}));
    ASSERT_EQ(load_macro_file(ctx, "work"), 1);
    // Row 10 lies inside the editor's frame, so this text would be wiped out if the screen were
    // drawn before the question is answered.
    put_text(ctx, "before", 10, 10, 0x07);
    const uint32_t blocks = tm->heap.blocks_in_use();
    // A bare name, looked up in the data directory, and a full path in capitals both mean the
    // active file, so both must bring up the question.
    for (const char* typed : {"work", "C:\\DATA\\WORK.MAC"}) {
        dialogue({{"Edit active macros?  (Y or N)", "n"}});
        edit_macro_file(ctx, typed, "", macro_editor_edit);
        EXPECT_TRUE(all_steps_taken()) << typed;
        EXPECT_EQ(ctx.keys.active_macro_file, "work") << typed;
        EXPECT_EQ(table(), (Table{{'a', {'1'}}})) << typed;
        EXPECT_EQ(tm->heap.blocks_in_use(), blocks) << typed;
        EXPECT_EQ(cells_text(10, 10, 15), "before") << "the editor never opened";
    }
    // Another file is no question.
    write_macro_file("data/other.mac", "");
    // The first text awaited is the key line, so the script does not allow for a question here.
    dialogue({{"F3=Define", "<Esc>"}});
    edit_macro_file(ctx, "other", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
}

TEST_F(MacroEditor, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old_records = record('o', {'1', '2', '3'});
    write_macro_file("work.mac", old_records);
    const std::string old = macro_file("work.mac");
    write_macro_file("mine.mac", record('m', {'1'}));
    ASSERT_EQ(load_macro_file(ctx, "mine"), 1);
    dialogue({{"F3=Define", "<F3>"},
              {"Enter key to define", "x"},
              {"Enter macro for x - ", "abcdefgh<A-F10>"},
              {"F3=Define", "<F10>", [&] { tm->dos.faults('C').full_after_bytes = 10; }},
              {"Insufficient room on disk", "n"}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    tm->dos.faults('C').full_after_bytes.reset();
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("work.mac"), old);
    // The failed attempt must not leave a work.%ma behind.
    EXPECT_FALSE(tm.read_host_file("C", "work.%ma"));
    // The editor has ended, and the file active before is active again.
    EXPECT_EQ(table(), (Table{{'m', {'1'}}}));
}

// Afterwards the macros in force are those of the file active before, or
// none; the edited file has what was saved.
struct PreviousCase {
    const char* what;
    const char* active;  // before the editor, "" for none
    uint16_t mode;
    // The table expected once the editor has ended; an empty one means that no macros are in
    // force.
    Table after;
};
void PrintTo(const PreviousCase& c, std::ostream* out) { *out << c.what; }

class MacroEditorPrevious : public test::MacroEditorTest, public ::testing::WithParamInterface<PreviousCase> {};

TEST_P(MacroEditorPrevious, TheFileActiveBeforeIsActiveAgain) {
    const PreviousCase& c = GetParam();
    write_macro_file("mine.mac", record('m', {'1'}));
    write_macro_file("work.mac", record('w', {'2'}));
    if (*c.active) {
        ASSERT_EQ(load_macro_file(ctx, c.active), 1);
    }
    // Counted with the earlier file already loaded. Loading it again must need the same number of
    // blocks, so a string kept from the edited file would show up as a difference.
    const uint32_t blocks = tm->heap.blocks_in_use();
    dialogue({{"Macro: work", "<F3>"}, {"Enter key to define", "x"}, {"Enter macro for x - ", "y<A-F10>"},
              {"F3=Define", "<F10>"}});
    edit_macro_file(ctx, "work", "", c.mode);
    EXPECT_TRUE(all_steps_taken()) << c.what;
    EXPECT_EQ(table(), c.after) << c.what;
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks) << c.what;
    if (*c.active) {
        EXPECT_EQ(ctx.keys.active_macro_file, "mine.mac") << c.what;  // the full path of the name as typed
        EXPECT_EQ(trimmed(25).substr(54), "Macro: mine") << c.what;
    } else {
        EXPECT_EQ(ctx.keys.active_macro_file, "") << c.what;
        EXPECT_EQ(trimmed(25).substr(54), "Macro: (none)") << c.what;
    }
    // Creating with no template starts from an empty table, so the old macro on w is gone from the
    // saved file. Editing keeps it in front of the new one on x.
    const std::string kept = c.mode == macro_editor_create ? "" : record('w', {'2'});
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark}) + kept + record('x', {'y'}) + words({0})) << c.what;
}

// Both modes run with and without an earlier file. With none, the table must end up empty, so that
// neither w nor x from work.mac stays in force.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroEditorPrevious,
    ::testing::Values(PreviousCase{"edit, another file active", "mine", macro_editor_edit, {{'m', {'1'}}}},
                      PreviousCase{"edit, no file active", "", macro_editor_edit, {}},
                      PreviousCase{"create, another file active", "mine", macro_editor_create, {{'m', {'1'}}}},
                      PreviousCase{"create, no file active", "", macro_editor_create, {}}),
    test::named_by(&PreviousCase::what));

TEST_F(MacroEditor, CreateStartsFromTheTemplateAndLeavesItAlone) {
    write_macro_file("tpl.mac", record('t', {'1'}));
    const std::string template_bytes = macro_file("tpl.mac");
    // The awaited row shows that the template's macro is in the table at the start. Its divider is
    // written in UTF-8 here, while cells_text gives the same character as the single screen byte
    // 0xB3.
    dialogue({{"t     \xE2\x94\x82 1", "<F10>"}});
    edit_macro_file(ctx, "new", "tpl", macro_editor_create);
    EXPECT_TRUE(all_steps_taken());
    // Nothing was changed before F10, so the new file must equal the template byte for byte.
    EXPECT_EQ(macro_file("new.mac"), template_bytes);
    EXPECT_EQ(macro_file("tpl.mac"), template_bytes);
}

// Without a template to read, a new file starts empty, never with the
// macros of the file that was active.
TEST_F(MacroEditor, CreateWithAMissingTemplateStartsEmpty) {
    write_macro_file("mine.mac", record('m', {'1'}));
    ASSERT_EQ(load_macro_file(ctx, "mine"), 1);
    // Answering No to the retry gives up the template, not the editor, which opens with an empty
    // table.
    dialogue({{"File \"none.mac\" not found, retry? (Y or N)", "n"},
              {"F3=Define", "<F10>", [&] { EXPECT_EQ(cells_text(4, 3, 11), "      \xB3  "); }}});
    edit_macro_file(ctx, "new", "none", macro_editor_create);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(macro_file("new.mac"), words({macro_file_mark, 0}));
    // The macro on m was missing from the list while the new file was edited, and it is in force
    // again afterwards.
    EXPECT_EQ(table(), (Table{{'m', {'1'}}}));
}

TEST_F(MacroEditor, NoMemoryForAMacroKeepsTheTableAndTheEditorGoesOn) {
    write_macro_file("work.mac", record('a', {'1'}));
    // The keys y and z are typed before the heap is made to fail, so the failure hits the storing
    // of the macro at Alt-F10. The next step's check lifts it again before F10 saves the file.
    dialogue({{"F3=Define", "<F3>"},
              {"Enter key to define", "x"},
              {"Enter macro for x - ", "yz"},
              {"Enter macro for x - yz", "<A-F10>", [&] { tm->heap.fail_after(0); }},
              {"F3=Define", "<F10>",
               [&] {
                   tm->heap.fail_after(-1);
                   // Entry 1 would be on row 5; the blank row shows that no half-made macro is
                   // listed.
                   EXPECT_EQ(cells_text(5, 3, 11), "      \xB3  ");
               }}});
    edit_macro_file(ctx, "work", "", macro_editor_edit);
    EXPECT_TRUE(all_steps_taken());
    EXPECT_EQ(messages, std::vector<std::string>{"Insufficient memory"});
    EXPECT_EQ(macro_file("work.mac"), words({macro_file_mark}) + record('a', {'1'}) + words({0}));
}

TEST_F(MacroEditor, AnInvalidFileIsNotOpened) {
    // The bytes are written directly because this file must begin with a word other than
    // macro_file_mark.
    tm.write_host_file("C", "bad.mac", words({0x1112, 0}));
    write_macro_file("mine.mac", record('m', {'1'}));
    ASSERT_EQ(load_macro_file(ctx, "mine"), 1);
    // The script is empty, since the editor is expected to end after its message without taking a
    // key.
    dialogue({});
    edit_macro_file(ctx, "bad", "", macro_editor_edit);
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid macro file"});
    // The failed load must not cost the user the macros that were in force before.
    EXPECT_EQ(table(), (Table{{'m', {'1'}}}));
    EXPECT_EQ(macro_file("bad.mac"), words({0x1112, 0}));
}

}  // namespace
}  // namespace vrx
