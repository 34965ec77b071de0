// Recording macros with Ctrl-F10 and Alt-F10.
#include "lib/macros/library_seams.h"
#include "lib/macros/macro_recording.h"

#include <string>
#include <vector>

#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/macro_table.h"
#include "lib/macros/macro_test_support.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

// Drives the recorder through get_key on the test machine and answers the messages that would
// otherwise leave it waiting for a key.
class RecordingTest : public test::LibraryTest {
protected:
    RecordingTest() : LibraryTest(library_seams()) {
        // Without an active macro file Ctrl-F10 would be refused before its prompt; tests of that
        // case clear the name again.
        ctx.keys.active_macro_file = "c:\\keys.mac";
        // Messages of the recorder stand on the status row and wait for a
        // key: note them and dismiss them.
        tm.on_wait([this](test::TestMachine& t) {
            std::string row = t.row_text(25);
            // A leading blank together with attribute 0x70 tells a message from the status line
            // and from the key prompt, which begin with text.
            if (row.starts_with(" ") && t.attr(25, 1) == 0x70) {
                // The index of the last non-blank serves as the length once the leading blank is
                // dropped: in " Full" it is 4, which gives "Full".
                status_messages.push_back(row.substr(1, row.find_last_not_of(' ')));
                t.keys(" ");
            } else if (!later.empty()) {
                // Typed on a wait without a message, and cleared so that it is typed only once.
                t.keys(later);
                later.clear();
            }
        });
    }

    // The end of a recording saves the table to the active macro file.
    bool saved() const { return tm.read_host_file("C", "keys.mac").has_value(); }
    std::string later;  // typed once no message waits (a message's buzz discards typed-ahead keys)
    // In the order shown, so comparing the whole list also proves that no further message came up.
    std::vector<std::string> status_messages;
};

// Follows one recording from prompt to playback: x names the key, a and b become its codes, and
// Alt-F10 stores them.
TEST_F(RecordingTest, RecordsTheCodesHandedOutAndStoresThemUnderTheKey) {
    tm.keys("<C-F10>");
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(test::row_starts_with(t, 25, "Enter key to define macro for - "));
        t.keys("xab");
        // The handler removes itself, or the next wait would check for the prompt again and type
        // the keys twice.
        t.on_wait(nullptr);
    });
    EXPECT_EQ(get_key(ctx), 'a');
    // The indicator fills columns 72 to 80 and stands beside the redrawn status line.
    EXPECT_EQ(cells_text(25, 72, 80), "AUTOMACRO");
    EXPECT_TRUE(test::row_starts_with(tm, 25, "File: (none)"));
    EXPECT_EQ(get_key(ctx), 'b');
    // The z gives get_key something to return, since Alt-F10 is consumed inside the call.
    tm.keys("<A-F10>z");
    EXPECT_EQ(get_key(ctx), 'z');  // the end key is not handed out
    EXPECT_EQ(ctx.keys.macro_table[0].key, 'x');
    EXPECT_EQ(test::macro_codes(ctx, ctx.keys.macro_table[0].string), (std::vector<uint16_t>{'a', 'b'}));
    EXPECT_EQ(cells_text(25, 72, 80), "         ");
    EXPECT_EQ(ctx.keys.recording_key, 0);
    EXPECT_TRUE(saved());
    tm.keys("x");
    EXPECT_EQ(get_key(ctx), 'a');  // the new macro plays
}

// Shift-Tab has no name: 52 of them are still below the width limit, and
// the count alone refuses the 53rd.
TEST_F(RecordingTest, The53rdCodeIsRefusedAndTheRecordingGoesOn) {
    // A key and the code it records.
    using Case = test::TestCase<const char*, uint16_t>;
    for (const Case& c : {Case{"a", 'a'}, Case{"<S-Tab>", 0x0F00}}) {
        SCOPED_TRACE(c.input);
        status_messages.clear();
        // Both cases define x and look at entry 0; with the first macro still there, the second
        // prompt would refuse x as already defined.
        clear_macro_table(ctx);
        std::string keys = "<C-F10>x";
        for (int i = 0; i < 53; ++i) keys += c.input;
        tm.keys(keys);
        // All 53 codes reach the caller: the limit holds back the recording, not the input.
        for (int i = 0; i < 53; ++i) EXPECT_TRUE(test::gives(c, get_key(ctx)));
        // One message for 53 codes shows that the first 52 were taken silently.
        EXPECT_EQ(status_messages, std::vector<std::string>{"Macro is of maximum size"});
        EXPECT_EQ(ctx.keys.recording_count, 52);
        EXPECT_EQ(ctx.screen.scheme.error_row, 23);  // back on the message row
        tm.keys("<A-F10>z");
        EXPECT_EQ(get_key(ctx), 'z');
        EXPECT_EQ(test::macro_codes(ctx, ctx.keys.macro_table[0].string), std::vector<uint16_t>(52, c.expected));
    }
}

TEST_F(RecordingTest, WidthIsTestedBeforeTheAppend) {
    // F10 is three characters wide: after 17 codes the width is 51, so an
    // 18th is still taken (width 54) and only the 19th is refused.
    tm.keys("<C-F10>x<F10*19>");
    // The refused 19th F10 is still handed out, as in the test of the count.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(get_key(ctx), key::f10);
    EXPECT_EQ(ctx.keys.recording_count, 18);
    EXPECT_EQ(ctx.keys.recording_width, 54);
    EXPECT_EQ(status_messages, std::vector<std::string>{"Macro is of maximum size"});
}

TEST_F(RecordingTest, FullTableRefusesWithMessage35AndNoPrompt) {
    // Fills every entry with a different key, from 'A' upwards, so that no free one is left.
    for (uint16_t k = 0; k < macro_table_size; ++k) test::define_macro(ctx, uint16_t('A' + k), {'1'});
    tm.keys("<C-F10>");
    later = "k";
    // Had the prompt appeared, it would have swallowed the k as the key to define.
    EXPECT_EQ(get_key(ctx), 'k');
    EXPECT_EQ(status_messages,
              std::vector<std::string>{"No more macros may be defined - macro table is full"});
    EXPECT_EQ(ctx.keys.recording_key, 0);
}

TEST_F(RecordingTest, KeysThatCannotCarryAMacroBuzz) {
    // Alt-F10 is pressed at the prompt here, so it is judged as a key to define and does not end a
    // recording.
    for (const char* reserved : {"<F10>", "<F1>", "<A-F10>"}) {
        tm->ports.clear_tones();
        tm.keys(std::string("<C-F10>") + reserved);
        // The k is typed only when the machine waits, after the buzz, which would have discarded
        // it if typed ahead.
        tm.on_wait([](test::TestMachine& t) { t.keys("k"); });
        EXPECT_EQ(get_key(ctx), 'k') << reserved;
        EXPECT_EQ(ctx.keys.recording_key, 0) << reserved;
        EXPECT_EQ(tone_count(), 1u) << reserved;
    }
}

TEST_F(RecordingTest, EscCancelsAndADefinedKeyIsRefusedWithMessage37) {
    test::define_macro(ctx, 'm', {'1'});
    // Esc leaves without a buzz, so the k typed ahead survives and is the next key handed out.
    tm.keys("<C-F10><Esc>k");
    EXPECT_EQ(get_key(ctx), 'k');
    EXPECT_EQ(ctx.keys.recording_key, 0);
    tm.keys("<C-F10>m");
    tm.on_wait([](test::TestMachine& t) {
        // This refusal appears on row 23, the usual error row, because the prompt calls
        // show_numbered_message directly and not show_macro_message.
        EXPECT_TRUE(test::row_contains(t, 23, "Macro key already defined, must first be removed"));
        t.keys(" k");
        t.on_wait(nullptr);
    });
    EXPECT_EQ(get_key(ctx), 'k');
    EXPECT_EQ(ctx.keys.recording_key, 0);
}

// What is recorded is the codes m plays, not m itself, so x holds 1 and 2 and does not refer to m.
TEST_F(RecordingTest, AMacroKeyPressedWhileRecordingRecordsItsCodes) {
    test::define_macro(ctx, 'm', {'1', '2'});
    tm.keys("<C-F10>xm<A-F10>z");
    EXPECT_EQ(get_key(ctx), '1');
    EXPECT_EQ(get_key(ctx), '2');
    EXPECT_EQ(get_key(ctx), 'z');
    // Entry 0 belongs to m, so x takes the next free one.
    EXPECT_EQ(ctx.keys.macro_table[1].key, 'x');
    EXPECT_EQ(test::macro_codes(ctx, ctx.keys.macro_table[1].string), (std::vector<uint16_t>{'1', '2'}));
}

// The stored string is only its ending 0, yet the entry is in use; pressing x then gives x.
TEST_F(RecordingTest, EmptyRecordingGivesTheKeyItsOwnCode) {
    tm.keys("<C-F10>x<A-F10>x");
    EXPECT_EQ(get_key(ctx), 'x');
    EXPECT_EQ(ctx.keys.macro_table[0].key, 'x');
}

TEST_F(RecordingTest, NoMacroFileActive) {
    ctx.keys.active_macro_file.clear();
    tm.keys("<C-F10>");
    // The message has to be dismissed first, so k waits in later.
    later = "k";
    EXPECT_EQ(get_key(ctx), 'k');
    EXPECT_EQ(status_messages, std::vector<std::string>{"No macro file active"});
}

TEST_F(RecordingTest, MacroFileDeactivatedWhileRecordingStoresNothing) {
    tm.keys("<C-F10>xa");
    EXPECT_EQ(get_key(ctx), 'a');
    // The name is cleared after the start was accepted, which leaves the check in end_recording to
    // catch it.
    ctx.keys.active_macro_file.clear();
    tm.keys("<A-F10>");
    later = "z";
    EXPECT_EQ(get_key(ctx), 'z');
    EXPECT_EQ(status_messages, std::vector<std::string>{"No macro file active"});
    EXPECT_EQ(ctx.keys.macro_table[0].key, 0);
    // The indicator goes although nothing was stored, as the recording ends on this path too.
    EXPECT_EQ(cells_text(25, 72, 80), "         ");
    EXPECT_FALSE(saved());
}

TEST_F(RecordingTest, NoMemoryForTheStringLeavesTheTableAsItWas) {
    tm.keys("<C-F10>xa");
    EXPECT_EQ(get_key(ctx), 'a');
    // Set only now, so that the allocation for the macro string is the one that fails.
    tm->heap.fail_after(0);
    tm.keys("<A-F10>");
    tm.on_wait([](test::TestMachine& t) {
        // The allocation shows this message itself on row 23; the recorder adds none of its own.
        EXPECT_TRUE(test::row_contains(t, 23, "Insufficient memory"));
        t.keys(" z");
        t.on_wait(nullptr);
    });
    EXPECT_EQ(get_key(ctx), 'z');
    tm->heap.fail_after(-1);
    EXPECT_EQ(ctx.keys.macro_table[0].key, 0);
    EXPECT_FALSE(saved());
}

}  // namespace
}  // namespace vrx
