// get_key with macro playback, preview_key, flush_keys and poll_break.
#include "lib/macros/library_seams.h"
#include "lib/keys/get_key.h"

#include <array>
#include <initializer_list>

#include "lib/keys/key_codes.h"
#include "lib/macros/macro_test_support.h"
#include "lib/keys/keyboard.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/screen/sounds.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

class GetKeyTest : public test::LibraryTest {
protected:
    // With the library's seams in the context, F1 and macro recording reach their real routines
    // from the key read.
    GetKeyTest() : LibraryTest(library_seams()) {}
protected:
    void define(uint16_t key, std::initializer_list<uint16_t> codes) { test::define_macro(ctx, key, codes); }
};

TEST_F(GetKeyTest, MacroKeyPlaysItsCodesThenTheKeyboardAgain) {
    define('q', {'a', key::enter, key::up});
    tm.keys("qz");
    EXPECT_EQ(get_key(ctx), 'a');
    // During playback the preview shows the macro's next code, not the z waiting at the keyboard,
    // and does not advance.
    EXPECT_EQ(preview_key(ctx), key::enter);
    EXPECT_EQ(get_key(ctx), key::enter);
    EXPECT_EQ(get_key(ctx), key::up);
    // Playback ends as the last code is handed out, not at the read after it.
    EXPECT_TRUE(ctx.keys.playback_pointer.is_null());
    EXPECT_EQ(get_key(ctx), 'z');
}

TEST_F(GetKeyTest, OneCodeMacroEndsAtOnce) {
    define(0x3C00, {'w'});  // F2
    tm.keys("<F2>");
    EXPECT_EQ(get_key(ctx), 'w');
    EXPECT_TRUE(ctx.keys.playback_pointer.is_null());
    EXPECT_EQ(preview_key(ctx), -1);  // looks at the keyboard again
}

TEST_F(GetKeyTest, CodesFromAMacroAreHandedOutUnchanged) {
    ctx.help.help_enabled = 0;  // F1 from the keyboard would buzz
    define('q', {key::f1, 'q', key::ctrl_f10});
    tm.keys("q");
    EXPECT_EQ(get_key(ctx), key::f1);
    EXPECT_EQ(get_key(ctx), 'q');  // not played again: macros do not nest
    EXPECT_EQ(get_key(ctx), key::ctrl_f10);
    EXPECT_EQ(tone_count(), 0u);
    // A Ctrl-F10 that comes out of a macro is a plain code and starts no recording.
    EXPECT_EQ(ctx.keys.recording_key, 0);
}

TEST_F(GetKeyTest, F1FromTheKeyboardOpensHelpAndReadsOn) {
    ctx.help.help_enabled = 0;  // so help answers with the buzz we can see
    tm.keys("<F1>x");
    // The buzz discards the typed-ahead x; the next key comes later.
    tm.on_wait([](test::TestMachine& t) { t.keys("y"); });
    // get_key does not return F1 itself: it calls help, then waits for the next key, here the y
    // that the wait callback types.
    EXPECT_EQ(get_key(ctx), 'y');
    EXPECT_EQ(tone_count(), 1u);
}

TEST_F(GetKeyTest, EmptyMacroGivesTheKeysOwnCode) {
    // The string holds just its ending 0. Such a key counts as having no macro, for the preview as
    // well as the read.
    define('e', {});
    tm.keys("e");
    EXPECT_EQ(preview_key(ctx), 'e');
    EXPECT_EQ(get_key(ctx), 'e');
}

TEST_F(GetKeyTest, PreviewShowsTheFirstCodeOfAWaitingMacroAndStartsNothing) {
    define('q', {'x', 'y'});
    tm.keys("q");
    EXPECT_EQ(preview_key(ctx), 'x');
    // The preview looks up the macro of the waiting q but leaves both key and playback alone; the
    // get_key below is what starts it.
    EXPECT_TRUE(ctx.keys.playback_pointer.is_null());
    EXPECT_EQ(get_key(ctx), 'x');
}

TEST_F(GetKeyTest, ErrorBuzzDiscardsTheRestOfAPlayingMacro) {
    define('q', {'a', 'b', 'c'});
    tm.keys("qr");
    EXPECT_EQ(get_key(ctx), 'a');
    // Two sources are emptied here: the codes b and c still to be played, and the r in the
    // keyboard buffer.
    error_buzz(ctx);
    EXPECT_TRUE(ctx.keys.playback_pointer.is_null());
    EXPECT_EQ(preview_key(ctx), -1);  // the typed-ahead r went too
}

TEST_F(GetKeyTest, WithoutMacrosKeysAreNotExpanded) {
    test::TestMachine other;
    // This context is made with installer_settings instead of the library's seams. Its macro table
    // is filled all the same, to show that the entry for q is then ignored.
    Context installer(other.machine(), installer_settings());
    test::ContextBalance installer_balance{other, installer};
    fill_screen_op_table(installer);
    installer.keys.active_macro_file = "keys";
    // Four zeroed bytes hold one code and the ending 0; the x written next takes the first word.
    installer.keys.macro_table[0] = MacroEntry{'q', other->heap.allocate_zeroed(4)};
    other->memory.write16(installer.keys.macro_table[0].string, 'x');
    other.keys("q<C-F10>a");
    EXPECT_EQ(get_key(installer), 'q');
    // Without recording, Ctrl-F10 comes back as an ordinary key.
    EXPECT_EQ(get_key(installer), key::ctrl_f10);
    EXPECT_EQ(installer.keys.recording_key, 0);
    EXPECT_EQ(get_key(installer), 'a');
}

TEST_F(GetKeyTest, PollBreakByBreakLevel) {
    // (break level, keys typed): poll_break's result, and whether no key
    // is left waiting.
    const std::array<test::TestCase<std::tuple<uint16_t, const char*>, std::tuple<uint16_t, bool>>, 6> cases{{
        {{1, "<Esc>"}, {1, true}},
        {{1, "<Tab>"}, {0, false}},
        {{2, "<Tab>"}, {2, true}},
        {{0, "<Esc>"}, {0, false}},
        {{2, "x"}, {0, false}},
        {{2, ""}, {0, true}},
    }};
    for (const auto& c : cases) {
        const auto [level, keys] = c.input;
        // poll_break returns a standing request before it looks at any key, so the result of the
        // case before would otherwise be given again.
        ctx.keys.break_request = 0;
        ctx.keys.break_level = level;
        tm.keys(keys);
        const uint16_t result = poll_break(ctx);
        // peek_key asks the BIOS directly, so it tells whether poll_break took the key. A key that
        // does not break at the level set stays: Tab at level 1 gives 0 and is still waiting.
        EXPECT_TRUE(test::gives(c, std::tuple{result, peek_key(ctx) == -1}));
        // Keys that a case left behind must not reach the next one.
        flush_keys(ctx);
    }
}

TEST_F(GetKeyTest, PollBreakSeesCtrlBreakThroughTheDosCall) {
    // The handler stands in for the program's own: it only sets the request, which poll_break then
    // finds.
    machine::FarPtr handler = tm->processor.install("test_break", [&](machine::NativeCall&) {
        ctx.keys.break_request = 1;
        return machine::RoutineResult{};
    });
    // Interrupt 0x23 is the one DOS raises for Ctrl-Break.
    tm->dos.set_vector(0x23, handler);
    // This only marks the break as pending; the handler runs when poll_break makes its DOS call,
    // before break_request is tested.
    tm->dos.request_break();
    EXPECT_EQ(poll_break(ctx), 1);
    // poll_break never clears a request itself, so it has to be reset here; the 0 that follows
    // shows that the break was delivered just once.
    set_break_request(ctx, 0);
    EXPECT_EQ(poll_break(ctx), 0);
}

}  // namespace
}  // namespace vrx
