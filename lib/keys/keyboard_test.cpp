// The BIOS key layer and the two sounds.
#include "lib/keys/keyboard.h"
#include "lib/core/context_test_fixture.h"
#include "lib/screen/sounds.h"

namespace vrx {
namespace {

using KeyboardTest = test::ContextTest;

TEST_F(KeyboardTest, ReadKeyGivesTheCharacterOrTheScanCodeTimes256) {
    tm.keys("<Esc><F10><S-Tab>a<Right>");
    EXPECT_EQ(read_key(ctx), 27);
    EXPECT_EQ(read_key(ctx), 0x4400);
    EXPECT_EQ(read_key(ctx), 0x0F00);
    // A peek leaves the key in place, so the read that follows gets the same 'a'.
    EXPECT_EQ(peek_key(ctx), 'a');
    EXPECT_EQ(read_key(ctx), 'a');
    EXPECT_EQ(read_key(ctx), 0x4D00);
    EXPECT_EQ(peek_key(ctx), -1);
}

TEST_F(KeyboardTest, BeepsSoundTheirToneAndDiscardTypedAheadKeys) {
    tm.keys("abc");
    attention_beep(ctx);
    EXPECT_EQ(peek_key(ctx), -1);
    tm.keys("de");
    error_buzz(ctx);
    EXPECT_EQ(peek_key(ctx), -1);
    ASSERT_EQ(tone_count(), 2u);
    // The divisor splits the PC timer's clock of about 1.19 MHz: 475 gives roughly 2500 Hz, 14755
    // roughly 81 Hz.
    EXPECT_EQ(tm.tones()[0].divisor, 475);
    EXPECT_EQ(tm.tones()[1].divisor, 14755);
    // The two low bits of port 0x61 gate the timer's tone and connect it to the speaker.
    EXPECT_EQ(tm->ports.in(0x61) & 0x03, 0);  // the speaker is off again
}

TEST_F(KeyboardTest, SilentBeepsStillDiscardKeys) {
    // Turning sound off suppresses the tone only; the discarding of keys must not depend on it.
    ctx.screen.sound_enabled = 0;
    tm.keys("xyz");
    error_buzz(ctx);
    attention_beep(ctx);
    EXPECT_EQ(tone_count(), 0u);
    EXPECT_EQ(peek_key(ctx), -1);
}

}  // namespace
}  // namespace vrx
