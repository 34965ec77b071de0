// The Macros menu's operations: activating, deactivating, checking a new
// name, removing files, and the printout.
#include "lib/macros/macro_file_choices.h"

#include "lib/macros/macro_file_test_support.h"
#include "lib/keys/macro_table.h"
#include "lib/output/output_channel.h"

namespace vrx {
namespace {

using test::record;
using test::words;

// Runs the macro file operations against files written to an emulated drive, then compares the
// macro table, the status line, the messages and the printer output. The first fixture covers
// loading, clearing, name checks and removal; the second adds an open printer channel for the
// listings. Both share one context per test, so a test that ends with macros loaded clears the
// table itself to give their strings back to the heap.
constexpr uint16_t f2 = 0x3C00;

class MacroChoices : public test::MacroFileTest {
protected:
    // Puts the file mark before the records and a count of 0 behind them, so empty records still
    // make a valid file with no macros.
    void write_macro_file(std::string_view relative, const std::string& records) {
        tm.write_host_file("C", relative, words({macro_file_mark}) + records + words({0}));
    }
    // The 16 characters hold "Macro: " (7) and a name padded to 9, which is why the expected texts
    // end in blanks.
    std::string macro_status() const { return tm.row_text(25).substr(54, 16); }
};

TEST_F(MacroChoices, ActivateLoadsTheFileAndShowsItOnTheStatusLine) {
    write_macro_file("work.mac", record('a', {'1'}));
    activate_macro_file(ctx, "work");
    EXPECT_EQ(ctx.keys.active_macro_file, "work");
    EXPECT_EQ(table(), (decltype(table()){{'a', {'1'}}}));
    EXPECT_EQ(macro_status(), "Macro: work     ");
    EXPECT_TRUE(test::row_is(tm, 23, ""));  // "Loading file ..." is gone
    clear_macro_table(ctx);
}

TEST_F(MacroChoices, ActivatingAnInvalidFileKeepsThePreviousMacros) {
    write_macro_file("good.mac", record('a', {'1'}));
    // The first word misses the mark 0x1111 by one, so the load gives up before it empties the
    // table. A fault behind a good mark would lose the macros of good.mac too.
    tm.write_host_file("C", "bad.mac", words({0x1112, 0}));
    activate_macro_file(ctx, "good");
    activate_macro_file(ctx, "bad");
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid macro file"});
    EXPECT_EQ(ctx.keys.active_macro_file, "good");
    EXPECT_EQ(table(), (decltype(table()){{'a', {'1'}}}));
    clear_macro_table(ctx);
}

TEST_F(MacroChoices, DeactivateEmptiesTheTableAndGivesBackEveryString) {
    // Taken before the load, so equal counts at the end show that the strings of all three macros
    // went back to the heap.
    const uint32_t bytes = tm->heap.bytes_in_use(), blocks = tm->heap.blocks_in_use();
    write_macro_file("work.mac", record('a', {'1'}) + record('b', {'2', '3'}) + record(f2, {'4'}));
    activate_macro_file(ctx, "work");
    ASSERT_EQ(table().size(), 3u);
    deactivate_macro_file(ctx);
    EXPECT_TRUE(table().empty());
    // Looks at the raw entries as well: a pointer left behind in one would refer to a block
    // already freed.
    for (const MacroEntry& e : ctx.keys.macro_table) EXPECT_TRUE(e.string.is_null());
    EXPECT_EQ(ctx.keys.active_macro_file, "");
    EXPECT_EQ(tm->heap.bytes_in_use(), bytes);
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);
    EXPECT_EQ(macro_status(), "Macro: (none)   ");
    EXPECT_TRUE(messages.empty());

    // The name is empty by now, so this second call takes the message branch and returns before it
    // touches the table.
    deactivate_macro_file(ctx);
    EXPECT_EQ(messages, std::vector<std::string>{"No macro file active"});
}

TEST_F(MacroChoices, NewFileNameChecks) {
    write_macro_file("work.mac", "");
    struct Case {
        const char* name;
        const char* answer;
        int result;
        const char* asked;  // the row when the check waited, "" if it did not
    };
    // The blank in the first case dismisses the error message. "fresh" has no answer because
    // nothing is asked. "work.pal" still finds work.mac, although no work.pal was written.
    const Case cases[] = {
        {"", " ", 0, "No file name specified"},
        {"work", "N", 0, "File already exists, overwrite?  (Y or N)"},
        {"work", "Y", 1, "File already exists, overwrite?  (Y or N)"},
        {"fresh", "", 1, ""},
        {"work.pal", "N", 0, "File already exists, overwrite?  (Y or N)"},  // the type is forced
    };
    for (const Case& c : cases) {
        // Starts empty for each case, so a check that never waits leaves "" to compare with.
        std::string asked;
        tm.on_wait([&](test::TestMachine& t) {
            std::string row = t.row_text(23);
            asked = row.substr(0, row.find_last_not_of(' ') + 1);
            t.keys(c.answer);
        });
        EXPECT_EQ(confirm_new_macro_file(ctx, c.name), c.result) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

TEST_F(MacroChoices, RemoveDeletesTheFileItsBackupAndItsImageFromTheDataDirectory) {
    ctx.files.data_directory = "c:\\data\\";
    const char* removed[] = {"data/work.mac", "data/work.bma", "data/work.cgm"};
    // Each of these differs from the removed files in one respect: the extension, the name or the
    // directory.
    const char* kept[] = {"data/work.pal", "data/other.mac", "work.mac"};
    for (const char* f : removed) tm.write_host_file("C", f, "x");
    for (const char* f : kept) tm.write_host_file("C", f, "x");

    answers = "N";
    EXPECT_EQ(remove_typed_files_named(ctx, "work", "=mac"), 0);
    for (const char* f : removed) EXPECT_TRUE(tm.read_host_file("C", f)) << f;

    answers = "Y";
    EXPECT_EQ(remove_typed_files_named(ctx, "work", "=mac"), 1);
    EXPECT_EQ(questions, (std::vector<std::string>{"Are you sure?  (Y or N)", "Are you sure?  (Y or N)"}));
    for (const char* f : removed) EXPECT_FALSE(tm.read_host_file("C", f)) << f;
    for (const char* f : kept) EXPECT_TRUE(tm.read_host_file("C", f)) << f;
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(test::row_is(tm, 23, ""));

    // Only the backup there: the missing ones are no error.
    tm.write_host_file("C", "data/work.bma", "x");
    answers = "Y";
    EXPECT_EQ(remove_typed_files_named(ctx, "work", "=mac"), 1);
    EXPECT_FALSE(tm.read_host_file("C", "data/work.bma"));
    EXPECT_TRUE(messages.empty());
}

class MacroPrintout : public MacroChoices {
protected:
    // The member printer has its value by the time this body runs, although it is declared below.
    // The channel must be open before print_macro_listing is called.
    MacroPrintout() { open_channel(ctx, printer); }
    const uint16_t printer = output_channel(ChannelKind::printer, 0);
    // 7 blanks, 6 dashes and 3 blanks put the second rule at offset 16, where the macro strings
    // start in the listing.
    static std::string rule() { return "       ------   " + std::string(53, '-'); }
};

TEST_F(MacroPrintout, ListsEachKeyAndItsStringUnderTheHeading) {
    // The codes 13 and 0x4800 are listed by name and run together as "CrUp"; the key 0x6800
    // appears as "aF1".
    write_macro_file("work.mac", record(f2, {'h', 'e', 'l', 'l', 'o'}) + record(0x6800, {13, 0x4800}));
    EXPECT_EQ(print_macro_listing(ctx, "work", "work", printer), 1);
    EXPECT_EQ(tm.printer_output(), "\r\n\r\n\r\n"
                                   "       MACROS: work\r\n\r\n"
                                   "       Key      Macro String\r\n" +
                                       rule() + "\r\n"
                                                "       F2       hello\r\n"
                                                "       aF1      CrUp\r\n"
                                                "\f");
}

TEST_F(MacroPrintout, AFreeEntryBetweenMacrosIsSkipped) {
    test::define_macro(ctx, 'a', {'1'});
    test::define_macro(ctx, 'b', {'2'});
    // Kept before the entry is overwritten, since the entry holds the pointer needed to free the
    // string.
    const machine::FarPtr gap = ctx.keys.macro_table[0].string;
    ctx.keys.macro_table[0] = MacroEntry{};
    tm->heap.free(gap);
    const std::string text = macro_listing(ctx, "x");
    // The form feed right behind b's line shows that it is the last one. Lines end in a bare LF
    // here because the CR is added on the way to the printer.
    EXPECT_NE(text.find("\n       b        2\n\f"), std::string::npos) << text;
    EXPECT_EQ(text.find("       a "), std::string::npos) << text;
    clear_macro_table(ctx);
}

TEST_F(MacroPrintout, WithNoFileActiveTheTableIsEmptyAfterwards) {
    const uint32_t blocks = tm->heap.blocks_in_use();
    write_macro_file("work.mac", record(f2, {'h', 'i'}));
    EXPECT_EQ(print_macro_listing(ctx, "work", "work", printer), 1);
    EXPECT_TRUE(table().empty());
    EXPECT_EQ(ctx.keys.active_macro_file, "");
    EXPECT_EQ(tm->heap.blocks_in_use(), blocks);
}

TEST_F(MacroPrintout, TheActiveFileIsLoadedAgainAfterwards) {
    write_macro_file("work.mac", record(f2, {'h', 'i'}));
    write_macro_file("mine.mac", record('m', {'1'}));
    activate_macro_file(ctx, "mine");
    // Printing loads work.mac over the table, so "mine" comes back by being read from its file
    // again.
    EXPECT_EQ(print_macro_listing(ctx, "work", "work", printer), 1);
    EXPECT_EQ(ctx.keys.active_macro_file, "mine");
    EXPECT_EQ(table(), (decltype(table()){{'m', {'1'}}}));
    clear_macro_table(ctx);
}

TEST_F(MacroPrintout, AnInvalidFilePrintsNothing) {
    tm.write_host_file("C", "bad.mac", words({0x1112, 0}));
    write_macro_file("mine.mac", record('m', {'1'}));
    activate_macro_file(ctx, "mine");
    EXPECT_EQ(print_macro_listing(ctx, "bad", "bad", printer), 0);
    // Not even the closing form feed is sent when the load fails.
    EXPECT_EQ(tm.printer_output(), "");
    EXPECT_EQ(ctx.keys.active_macro_file, "mine");
    EXPECT_EQ(table(), (decltype(table()){{'m', {'1'}}}));
    clear_macro_table(ctx);
}

TEST_F(MacroPrintout, EscTypedAheadSendsOneFormFeedAndSkipsTheRest) {
    write_macro_file("work.mac", record(f2, {'h', 'i'}));
    // The key is already waiting when printing starts, so the break comes before the heading's
    // blank lines. The result is still 1, because it tells of the load and not of a complete
    // printout.
    tm.keys("<Esc>");
    EXPECT_EQ(print_macro_listing(ctx, "work", "work", printer), 1);
    EXPECT_EQ(tm.printer_output(), "\f");
    EXPECT_EQ(ctx.output.output_abort, 1);
}

}  // namespace
}  // namespace vrx
