// Video memory read back as glyphs and attributes, and the glyph table.
#include <gtest/gtest.h>

#include <iconv.h>

#include "platform/frontend/cp437.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/screen_text.h"
#include "platform/machine.h"

namespace vrx::machine {
namespace {

// The host's own converter, as an independent reference for 0x80-0xFF.
std::string host_cp437_to_utf8(const std::string& bytes) {
    // iconv_open takes the target encoding first, then the source.
    iconv_t cd = iconv_open("UTF-8", "IBM437");
    // The message matches no expected row, so a host without the converter fails the comparison
    // with its reason shown.
    if (cd == iconv_t(-1)) return "no IBM437 converter on this host";
    // Four bytes is the longest UTF-8 sequence, so the output has room for every input byte.
    std::string in = bytes, out(bytes.size() * 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t src_left = in.size(), dst_left = out.size();
    iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    // iconv has lowered dst_left by what it wrote; the remainder is unused padding.
    out.resize(out.size() - dst_left);
    return out;
}

// The glyphs of codes 0 to 31 in order. The first is a blank, because code 0 shows as one.
const char* const low_glyphs = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

// The test framework builds a new fixture, and so a new machine, for each test.
class ScreenText : public ::testing::Test {
protected:
    Machine m{Config{}, std::make_unique<HeadlessFrontend>()};
    void put(int row, int column, uint8_t character, uint8_t attribute) {
        m.memory.write16(FarPtr{uint16_t((row * 80 + column) * 2), m.bios.video_segment()},
                         uint16_t(attribute << 8 | character));
    }
};

TEST_F(ScreenText, AllCodesShowAsTheirGlyphs) {
    // Sixty-four codes to a row fill rows 0 to 3 and leave 16 columns blank: code 0x80 lands at
    // row 2, column 0.
    for (int code = 0; code < 256; ++code) put(code / 64, code % 64, uint8_t(code), 0x07);
    std::vector<std::string> rows = screen_as_text(m);
    ASSERT_EQ(rows.size(), 25u);
    const std::string blanks(16, ' ');
    EXPECT_EQ(rows[0], std::string(low_glyphs) + " !\"#$%&'()*+,-./0123456789:;<=>?" + blanks);
    EXPECT_EQ(rows[1], "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂" + blanks);
    std::string high;
    for (int code = 0x80; code < 0x100; ++code) high += char(code);
    EXPECT_EQ(rows[2], host_cp437_to_utf8(high.substr(0, 64)) + blanks);
    EXPECT_EQ(rows[3], host_cp437_to_utf8(high.substr(64)) + blanks);
    // The no-break space takes two bytes in UTF-8, hence the 2 beside the 16 blanks.
    EXPECT_EQ(rows[3].substr(rows[3].size() - 16 - 2), "\u00A0" + blanks) << "0xFF is the no-break space";
    EXPECT_EQ(rows[24], std::string(80, ' '));
}

TEST_F(ScreenText, GlyphTableRoundTrips) {
    EXPECT_EQ(cp437_to_unicode(0x00), U' ');
    EXPECT_EQ(unicode_to_cp437(U' '), 0x20) << "a blank is typed as 0x20, never 0x00";
    // Starts at 1 because 0x00 and 0x20 both show as a blank, so code 0 cannot come back as
    // itself.
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(uint8_t(code))), code);
    }
    // A character outside the set gives no code rather than a substitute.
    EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
}

TEST_F(ScreenText, RowBytesAreRaw) {
    put(4, 0, 0xC9, 0x1F);
    put(4, 1, 0xCD, 0x1F);
    // A zero in the last column shows that the row is not cut at a zero byte.
    put(4, 79, 0x00, 0x00);
    std::string bytes = screen_row_bytes(m, 4);
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(uint8_t(bytes[0]), 0xC9);
    EXPECT_EQ(uint8_t(bytes[1]), 0xCD);
    EXPECT_EQ(bytes[79], '\0');
    EXPECT_TRUE(screen_as_text(m)[4].starts_with("╔═ "));
}

TEST_F(ScreenText, AttributeLayerIsTwoHexDigitsPerCell) {
    put(0, 0, 'a', 0x1E);
    put(0, 79, 'b', 0xF0);
    put(24, 40, 'c', 0x8F);
    std::vector<std::string> attrs = screen_attributes(m);
    ASSERT_EQ(attrs.size(), 25u);
    EXPECT_EQ(attrs[0].size(), 160u);
    // Column 1 was never written, so its 07 is the attribute the machine starts with.
    EXPECT_EQ(attrs[0].substr(0, 4), "1E07");
    EXPECT_EQ(attrs[0].substr(158), "F0");
    // Column 40 has its digits at 80 and 81; starting at 78 takes in the untouched neighbours on
    // both sides.
    EXPECT_EQ(attrs[24].substr(78, 6), "078F07");
}

TEST_F(ScreenText, MonochromeModeReadsItsOwnMemory) {
    m.bios.set_video_mode(7);
    // Different words go to both video segments, so reading the wrong one would show B with
    // attribute 07 instead of A with 70.
    m.memory.write16(FarPtr{0, 0xB000}, 0x7041);
    m.memory.write16(FarPtr{0, 0xB800}, 0x0742);
    EXPECT_TRUE(screen_as_text(m)[0].starts_with("A "));
    EXPECT_TRUE(screen_attributes(m)[0].starts_with("7007"));
}

TEST_F(ScreenText, DumpShowsFrameCursorAndAttributes) {
    put(0, 0, 'C', 0x07);
    put(0, 1, '>', 0x07);
    m.bios.set_cursor_position(0, 0, 2);
    std::string dump = screen_dump_text(m);
    std::string frame = "+" + std::string(80, '-') + "+\n";
    EXPECT_TRUE(dump.starts_with(frame + "|C>" + std::string(78, ' ') + "|\n")) << dump;
    std::string white_on_black;
    for (int i = 0; i < 80; ++i) white_on_black += "07";
    // Starting the search with the frame ties the cursor line to the bottom edge, and the
    // attribute layer directly to the line after it.
    EXPECT_NE(dump.find(frame + "cursor row 1 column 3, shape 6-7, mode 3\n" + white_on_black + "\n"), std::string::npos)
        << dump;
}

}  // namespace
}  // namespace vrx::machine
