// The key decoder against the sequences real terminals send.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/terminal/pc_key_codes.h"

namespace vrx::machine {
namespace {

// Feeds byte sequences to the decoder and compares the events that come out, mostly as BIOS key
// words with the scan code in the high byte and the character in the low one. The tables go
// through decode_keys, which feeds all bytes and then expires, so a lone Esc is complete there.
// The last tests drive one KeyDecoder by hand, because what it holds back between feeds is the
// point.
struct Case {
    const char* bytes;
    uint16_t word;
};

std::string show(std::string_view bytes) {
    std::string s;
    // Unsigned, so that a byte such as 0xC3 counts as above 0x7F and prints as \xc3 rather than as
    // a sign-extended number.
    for (unsigned char c : bytes) {
        if (c == 0x1B) s += "\\e";
        else if (c < 0x20 || c >= 0x7F) { char b[8]; std::snprintf(b, sizeof b, "\\x%02x", c); s += b; }
        else s += char(c);
    }
    return s;
}

// Every case must give exactly one key event. A wrong count ends this function at once, since the
// word could not be read, and the cases after it are not run.
void expect_words(const std::vector<Case>& cases, KeyDecoderOptions options = {}) {
    for (const Case& c : cases) {
        std::vector<KeyEvent> got = decode_keys(c.bytes, options);
        ASSERT_EQ(got.size(), 1u) << show(c.bytes);
        EXPECT_EQ(got[0].kind, KeyEvent::Kind::key) << show(c.bytes);
        EXPECT_EQ(got[0].word, c.word) << show(c.bytes) << " gave " << std::hex << got[0].word;
    }
}

// Every key of the system's key code table as xterm sends it.
TEST(KeyDecoder, XtermSequencesGiveTheTableCodes) {
    // The number picks the key and the second parameter less 1 holds the modifier bits: in
    // "\x1b[21;5~" 21 is F10 and 5 - 1 = 4 is Ctrl, so 0x6700. Literals such as "\x1b" "1" are
    // split because a hex escape would take the digit as its own.
    std::vector<Case> cases = {
        {"\x7f", 0x0E08}, {"\x08", 0x0E08}, {"\t", 0x0F09}, {"\r", 0x1C0D}, {"\x1b", 0x011B},
        {"\x1b[Z", 0x0F00},
        {"\x1bOP", 0x3B00}, {"\x1bOQ", 0x3C00}, {"\x1bOR", 0x3D00}, {"\x1bOS", 0x3E00},
        {"\x1b[15~", 0x3F00}, {"\x1b[17~", 0x4000}, {"\x1b[18~", 0x4100}, {"\x1b[19~", 0x4200},
        {"\x1b[20~", 0x4300}, {"\x1b[21~", 0x4400},
        {"\x1b[H", 0x4700}, {"\x1b[A", 0x4800}, {"\x1b[5~", 0x4900}, {"\x1b[D", 0x4B00},
        {"\x1b[C", 0x4D00}, {"\x1b[F", 0x4F00}, {"\x1b[B", 0x5000}, {"\x1b[6~", 0x5100},
        {"\x1b[2~", 0x5200}, {"\x1b[3~", 0x5300},
        {"\x1bOH", 0x4700}, {"\x1bOF", 0x4F00}, {"\x1bOA", 0x4800}, {"\x1b[1~", 0x4700}, {"\x1b[4~", 0x4F00},
        {"\x1b[1;2P", 0x5400}, {"\x1b[1;2Q", 0x5500}, {"\x1b[1;2R", 0x5600}, {"\x1b[1;2S", 0x5700},
        {"\x1b[15;2~", 0x5800}, {"\x1b[17;2~", 0x5900}, {"\x1b[18;2~", 0x5A00}, {"\x1b[19;2~", 0x5B00},
        {"\x1b[20;2~", 0x5C00}, {"\x1b[21;2~", 0x5D00},
        {"\x1b[1;5P", 0x5E00}, {"\x1b[1;5S", 0x6100}, {"\x1b[15;5~", 0x6200}, {"\x1b[21;5~", 0x6700},
        {"\x1b[1;3P", 0x6800}, {"\x1b[1;3Q", 0x6900}, {"\x1b[17;3~", 0x6D00}, {"\x1b[21;3~", 0x7100},
        {"\x1b[1;5D", 0x7300}, {"\x1b[1;5C", 0x7400}, {"\x1b[1;5F", 0x7500}, {"\x1b[6;5~", 0x7600},
        {"\x1b[1;5H", 0x7700}, {"\x1b[5;5~", 0x8400},
        {"\x1b" "1", 0x7800}, {"\x1b" "9", 0x8000}, {"\x1b" "0", 0x8100}, {"\x1b-", 0x8200}, {"\x1b=", 0x8300},
        // Shift with a cursor key is the cursor key, as on the PC.
        {"\x1b[1;2A", 0x4800},
    };
    expect_words(cases);
}

TEST(KeyDecoder, CharactersAndControlCharacters) {
    // A glyph outside ASCII comes back as its CP437 byte with scan code 0: e2 98 ba decodes to
    // U+263A, byte 1, so 0x0001, where the control byte 0x01 gives 0x1E01. Esc before 0x01 has
    // 0x60 added to the byte, which makes it Alt-A.
    expect_words({
        {"a", 0x1E61}, {"A", 0x1E41}, {"1", 0x0231}, {"!", 0x0221}, {" ", 0x3920},
        {"/", 0x352F}, {"~", 0x297E},
        {"\x01", 0x1E01}, {"\n", 0x1C0A}, {"\x1c", 0x2B1C}, {"\x1f", 0x0C1F},
        {"\xc3\xa9", 0x0082},      // é
        {"\xe2\x98\xba", 0x0001},  // ☺, a glyph typed, not Ctrl-A
        {"\xe2\x96\x91", 0x00B0},  // ░
        {"\x1bx", 0x2D00}, {"\x1b" "A", 0x1E00}, {"\x1b\x01", 0x1E00},
    });
}

TEST(KeyDecoder, NulIsCtrlTwo) {
    // The length is given because a plain C string would end at the NUL and decode as empty.
    std::vector<KeyEvent> got = decode_keys(std::string_view("\0", 1));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].word, 0x0300);
}

TEST(KeyDecoder, OtherTerminalFamilies) {
    // Modifier 69 is 1 + 68, and the mask keeps only 4 of the 68, so the key is Ctrl-A. In "97:65"
    // only the part before the colon is used. Code 57399 is the first of the keypad codes, the
    // digit 0.
    expect_words({
        // modifyOtherKeys
        {"\x1b[27;3;97~", 0x1E00}, {"\x1b[27;5;97~", 0x1E01}, {"\x1b[27;5;13~", 0x1C0A},
        {"\x1b[27;2;9~", 0x0F00},
        // kitty keyboard protocol; lock-key bits are ignored
        {"\x1b[97;5u", 0x1E01}, {"\x1b[27u", 0x011B}, {"\x1b[13u", 0x1C0D}, {"\x1b[9;2u", 0x0F00},
        {"\x1b[127u", 0x0E08}, {"\x1b[49;3u", 0x7800}, {"\x1b[97;7u", 0x1E00},
        {"\x1b[97;69u", 0x1E01}, {"\x1b[57399u", 0x0B30}, {"\x1b[97:65;5u", 0x1E01},
        // Konsole's SS3 with a modifier
        {"\x1bO2P", 0x5400}, {"\x1bO5Q", 0x5F00}, {"\x1bO3R", 0x6A00},
        // application keypad
        {"\x1bOM", 0x1C0D}, {"\x1bOk", 0x0D2B},
        // Esc prefix on a whole sequence (rxvt's Alt)
        {"\x1b\x1b[21~", 0x7100}, {"\x1b\x1bOP", 0x6800},
    });
    // With no console_modifiers function the decoder asks for no shift state, so only the sequence
    // itself decides.
    KeyDecoderOptions linux_console{TerminalFlavour::linux_console, {}};
    expect_words({{"\x1b[[A", 0x3B00}, {"\x1b[[E", 0x3F00}, {"\x1b[25~", 0x5400}, {"\x1b[34~", 0x5B00}},
                 linux_console);
    // The same number means another key here: 34 is eighth in the Linux list, Shift-F8, but tenth
    // in rxvt's, Shift-F10.
    KeyDecoderOptions rxvt{TerminalFlavour::rxvt, {}};
    expect_words({{"\x1b[23~", 0x5400}, {"\x1b[34~", 0x5D00}, {"\x1b[11^", 0x5E00}, {"\x1b[5^", 0x8400},
                  {"\x1bOd", 0x7300}, {"\x1b[7~", 0x4700}, {"\x1b[11~", 0x3B00}},
                 rxvt);
}

TEST(KeyDecoder, LinuxConsoleTakesModifiersFromTheShiftState) {
    int held = pc_keys::ctrl;
    // Captures held by reference, so the change to Alt below reaches the decoder without new
    // options. The state is asked only for sequences with fewer than two parameters, as all of
    // these are.
    KeyDecoderOptions options{TerminalFlavour::linux_console, [&] { return held; }};
    expect_words({{"\x1b[[A", 0x5E00}, {"\x1b[D", 0x7300}, {"\x1b[21~", 0x6700}}, options);
    held = pc_keys::alt;
    expect_words({{"\x1b[[B", 0x6900}}, options);
}

TEST(KeyDecoder, KeysWithoutBiosCodesAndNoiseGiveNothing) {
    // Each is consumed without an event, for different reasons: F11 and Ctrl-Up have no key word,
    // "5:3" marks a key release, the euro sign has no CP437 byte, and 0xFF cannot start a UTF-8
    // character.
    for (const char* bytes : {"\x1b[23~", "\x1b[1;3A", "\x1b[I", "\x1b\x1b[A", "\x1b[97;5:3u",
                              "\xe2\x82\xac", "\x1b[?2004h", "\xff", "\x1b[1;5A"}) {
        EXPECT_TRUE(decode_keys(bytes).empty()) << show(bytes);
    }
}

TEST(KeyDecoder, SignalsAndReplies) {
    using K = KeyEvent::Kind;
    struct Row { const char* bytes; K kind; };
    // The raw byte, the kitty form and modifyOtherKeys all end in from_code_point, which turns
    // Ctrl with c or z into these kinds when Alt is not held. The "?" marker is what tells the
    // kitty reply from a key.
    for (const Row& r : std::vector<Row>{{"\x03", K::ctrl_break}, {"\x1b[99;5u", K::ctrl_break},
                                         {"\x1b[27;5;99~", K::ctrl_break}, {"\x1a", K::suspend},
                                         {"\x1b[122;5u", K::suspend}, {"\x1b[?1u", K::kitty_reply}}) {
        std::vector<KeyEvent> got = decode_keys(r.bytes);
        ASSERT_EQ(got.size(), 1u) << show(r.bytes);
        EXPECT_EQ(got[0].kind, r.kind) << show(r.bytes);
    }
}

TEST(KeyDecoder, DeviceAttributesSayWhetherTheTerminalDrawsSixel) {
    struct Row { const char* bytes; uint16_t sixel; };
    // The first parameter is the terminal's class and is skipped in the search for 4, so
    // "\x1b[?4c" gives 0.
    for (const Row& r : std::vector<Row>{{"\x1b[?62;4;22c", 1}, {"\x1b[?64;1;2;4;6c", 1},
                                         {"\x1b[?1;2c", 0}, {"\x1b[?6c", 0}, {"\x1b[?4c", 0}}) {
        std::vector<KeyEvent> got = decode_keys(r.bytes);
        ASSERT_EQ(got.size(), 1u) << show(r.bytes);
        EXPECT_EQ(got[0], (KeyEvent{KeyEvent::Kind::attributes, r.sixel})) << show(r.bytes);
    }
}

TEST(KeyDecoder, PrefixKeyGivesTheKeysTerminalsKeep) {
    // After the prefix 0 stands for F10. The letters s and c add up until the digit comes, and
    // Ctrl with Shift gives the Ctrl-F1 word. An x ends the prefix and is then read as an ordinary
    // x.
    expect_words({
        {"\x1d" "1", 0x3B00}, {"\x1d" "0", 0x4400}, {"\x1ds0", 0x5D00}, {"\x1d" "c0", 0x6700},
        {"\x1d" "a0", 0x7100}, {"\x1dsc1", 0x5E00}, {"\x1d\x1d", 0x1B1D}, {"\x1dx", 0x2D78},
    });
    // The modifiers are one-shot: the next digit after a prefix is plain.
    std::vector<KeyEvent> got = decode_keys("\x1ds1\x1d" "1");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].word, 0x5400);
    EXPECT_EQ(got[1].word, 0x3B00);
}

TEST(KeyDecoder, PrefixAndDIsTheDisketteKeyNotAKey) {
    for (const char* bytes : {"\x1d" "d", "\x1d" "D"}) {
        // The added d shows that the first one used the prefix up.
        std::vector<KeyEvent> got = decode_keys(std::string(bytes) + "d");
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].kind, KeyEvent::Kind::diskette);
        EXPECT_EQ(got[1], (KeyEvent{KeyEvent::Kind::key, 0x2064})) << "a d without the prefix is typed";
    }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheirEnd) {
    KeyDecoder decoder;
    std::vector<KeyEvent> out;
    // No final byte has come, so the decoder keeps all four bytes and reports nothing.
    decoder.feed("\x1b[1;", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.pending());
    // 5D completes Ctrl-Left. The byte 0xC3 starts a two-byte character and stays in the buffer
    // until 0xA9 arrives.
    decoder.feed("5D\xc3", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].word, 0x7300);
    decoder.feed("\xa9", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].word, 0x0082);
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, LoneEscapeWaitsForExpiry) {
    KeyDecoder decoder;
    std::vector<KeyEvent> out;
    decoder.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(decoder.pending());
    // Stands for the caller's delay running out: the Esc is taken alone and leaves the buffer, so
    // the O fed next cannot join it as Alt-O or an SS3 start.
    decoder.expire(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].word, 0x011B);
    decoder.feed("O", out);  // after expiry a following letter is just a letter
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].word, 0x184F);
    // Two Escs, and several keys in one read.
    std::vector<KeyEvent> two = decode_keys("\x1b\x1b");
    // Two Escs could begin rxvt's Alt form, so feed holds both; expire then takes them one at a
    // time.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].word, 0x011B);
    std::vector<KeyEvent> many = decode_keys("\x1b[A\x1b[Bq");
    // One feed goes on decoding until the buffer is empty, and the events keep the order of the
    // bytes.
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[0].word, 0x4800);
    EXPECT_EQ(many[1].word, 0x5000);
    EXPECT_EQ(many[2].word, 0x1071);
}

}  // namespace
}  // namespace vrx::machine
