// Key names and the measures of macro strings.
#include "lib/keys/key_names.h"

#include <array>

#include "lib/core/context_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

TEST(KeyNames, EveryKindOfCode) {
    // Codes up to 255 are characters and get one-character or control names; above that the high
    // byte is the scan code. A code can have a name of blanks or none: 0x3900 gives one blank,
    // 0x0F00 (Shift-Tab) an empty string.
    const std::array<test::TestCase<uint16_t, const char*>, 38> cases{{
        {'a', "a"}, {' ', " "}, {'~', "~"}, {0xE9, "\xE9"},
        {8, "Bs"}, {9, "Tb"}, {13, "Cr"}, {27, "Esc"}, {28, "^\\"}, {29, "^]"}, {30, "^6"}, {31, "^-"},
        {20, " ^T"}, {1, "^A"}, {26, "^Z"}, {19, "^S"},
        {0x1000, "aQ"}, {0x1900, "aP"}, {0x1E00, "aA"}, {0x2600, "aL"}, {0x2C00, "aZ"}, {0x3200, "aM"},
        {0x3900, " "}, {0x3B00, "F1"}, {0x4400, "F10"}, {0x4700, "Hm"}, {0x4B00, "Lt"}, {0x5300, "De"},
        {0x5400, "sF1"}, {0x5D00, "sF10"}, {0x6700, "^F10"}, {0x7100, "aF10"}, {0x7300, "^Lt"},
        {0x7700, "^Hm"}, {0x7800, "a1"}, {0x8300, "a="}, {0x8400, "^PU"}, {0x0F00, ""},
    }};
    for (const auto& c : cases) EXPECT_TRUE(test::gives(c, key_name(c.input)));
    // These lie in gaps between named codes or past them: 0x7200 falls between "aF10" and "^Lt",
    // 0x8500 just behind "^PU".
    for (uint16_t unnamed : {0x0000, 0x1A00, 0x4A00, 0x4C00, 0x7200, 0x8500, 0xFF00})
        EXPECT_EQ(key_name(unnamed), "") << std::hex << unnamed;
}

TEST(KeyNames, WidthSumsTheNamesUpToTheEndingZero) {
    // The names are "a", "F10" and " ^T", whose leading blank counts, so the sum is 7; the 'z'
    // behind the 0 adds nothing.
    const std::array<uint16_t, 5> codes{'a', 0x4400, 20, 0, 'z'};
    EXPECT_EQ(macro_width(codes), 1 + 3 + 3);
}

class MacroStringTest : public test::ContextTest {};

TEST_F(MacroStringTest, LengthWidthAndCopyOfAFarString) {
    machine::FarPtr source = test_block(8);
    // Three codes and the ending 0, two bytes each, fill the 8-byte block exactly.
    for (uint16_t i = 0; i < 4; ++i) tm->memory.write16(source.plus(uint16_t(2 * i)), std::array<uint16_t, 4>{13, 0x5400, 'x', 0}[i]);
    EXPECT_EQ(macro_length(ctx, source), 3);
    // "Cr", "sF1" and "x".
    EXPECT_EQ(macro_width(ctx, source), 2 + 3 + 1);
    machine::FarPtr copy = test_block(16);
    // A known filling makes a copy that runs too far visible: only bytes 0 to 7 may change.
    tm->memory.fill(copy, 16, 0xEE);
    copy_macro(ctx, copy, source);
    EXPECT_EQ(tm->memory.read16(copy.plus(2)), 0x5400);
    EXPECT_EQ(tm->memory.read16(copy.plus(6)), 0);       // the ending 0 comes along
    EXPECT_EQ(tm->memory.read16(copy.plus(8)), 0xEEEE);  // and nothing behind it
}

}  // namespace
}  // namespace vrx
