// Key names and typed characters as BIOS key words.
#include <gtest/gtest.h>

#include <set>

#include "platform/frontend/key_names.h"

namespace vrx::machine {
namespace {

// Checks the two key lookups against BIOS words written out by hand, so a slip in the computed
// table rows or in the scan code array shows up as a mismatch. Names go through bios_word_for_name
// and typed bytes through bios_word_for_char. For some names program_code then reduces the word to
// the one value a program compares. One more test walks the whole list from key_names to keep its
// names distinct.
struct NamedKey {
    const char* name;
    uint16_t bios_word;
};

// The codes the programs see: the character when there is one, else the
// scan code * 256 (the key code table the library works with).
uint16_t program_code(uint16_t bios_word) { return (bios_word & 0xFF) ? bios_word & 0xFF : bios_word & 0xFF00; }

TEST(KeyNames, EveryNameGivesTheBiosWord) {
    // Rows that build_table fills by counting are sampled at both ends: F10 is 0x3B + 9 = 0x44 and
    // C-F10 is 0x5E + 9 = 0x67. A-0 follows A-9 because the tenth step names its key 10 % 10,
    // which gives 0x78 + 9 = 0x81.
    const NamedKey table[] = {
        {"Bs", 0x0E08},      {"Tab", 0x0F09},      {"Enter", 0x1C0D},   {"Esc", 0x011B},
        {"S-Tab", 0x0F00},   {"Space", 0x3920},
        {"F1", 0x3B00},      {"F2", 0x3C00},       {"F5", 0x3F00},      {"F9", 0x4300},
        {"F10", 0x4400},     {"Home", 0x4700},     {"Up", 0x4800},      {"PgUp", 0x4900},
        {"Left", 0x4B00},    {"Right", 0x4D00},    {"End", 0x4F00},     {"Down", 0x5000},
        {"PgDn", 0x5100},    {"Ins", 0x5200},      {"Del", 0x5300},
        {"S-F1", 0x5400},    {"S-F10", 0x5D00},    {"C-F1", 0x5E00},    {"C-F10", 0x6700},
        {"A-F1", 0x6800},    {"A-F10", 0x7100},
        {"C-Left", 0x7300},  {"C-Right", 0x7400},  {"C-End", 0x7500},   {"C-PgDn", 0x7600},
        {"C-Home", 0x7700},  {"C-PgUp", 0x8400},
        {"A-1", 0x7800},     {"A-9", 0x8000},      {"A-0", 0x8100},     {"A--", 0x8200},
        {"A-=", 0x8300},
        {"A-q", 0x1000},     {"A-p", 0x1900},      {"A-a", 0x1E00},     {"A-l", 0x2600},
        {"A-z", 0x2C00},     {"A-m", 0x3200},      {"A-f", 0x2100},     {"A-x", 0x2D00},
        {"C-a", 0x1E01},     {"C-c", 0x2E03},      {"C-z", 0x2C1A},     {"C-[", 0x1A1B},
        {"C-\\", 0x2B1C},    {"C-]", 0x1B1D},      {"C-6", 0x071E},     {"C--", 0x0C1F},
        {"F11", 0x8500},     {"F12", 0x8600},
    };
    for (const NamedKey& key : table) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(bios_word_for_name(key.name), key.bios_word);
    }
}

// Enter is 0x1C0D, so its low byte 13 wins. S-Tab is 0x0F00 with a low byte of 0, so the scan code
// half stays and keeps it apart from Tab's 9.
TEST(KeyNames, ProgramsSeeTheCodesOfTheirKeyTable) {
    EXPECT_EQ(program_code(*bios_word_for_name("Esc")), 27);
    EXPECT_EQ(program_code(*bios_word_for_name("Enter")), 13);
    EXPECT_EQ(program_code(*bios_word_for_name("S-Tab")), 0x0F00);
    EXPECT_EQ(program_code(*bios_word_for_name("F10")), 0x4400);
    EXPECT_EQ(program_code(*bios_word_for_name("A-F10")), 0x7100);
}

TEST(KeyNames, NamesIgnoreCaseAndUnknownNamesGiveNothing) {
    EXPECT_EQ(bios_word_for_name("f1"), 0x3B00);
    EXPECT_EQ(bios_word_for_name("ENTER"), 0x1C0D);
    EXPECT_EQ(bios_word_for_name("a-X"), 0x2D00);
    // F0 and F13 lie just outside the function keys, Enterr shows that a matching start is not
    // enough, and S-a that letters have no Shift names.
    for (const char* bad : {"", "F0", "F13", "A-", "Enterr", "C-F0", "S-a", "A-@"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(bios_word_for_name(bad), std::nullopt);
    }
}

// The lookup returns its first match, so a second entry under the same name could never be
// reached. Names are lowered first because the lookup ignores case too.
TEST(KeyNames, NoNameIsListedTwice) {
    std::set<std::string> seen;
    for (const KeyName& key : key_names()) {
        std::string lower;
        for (char c : key.name) lower += char(std::tolower(uint8_t(c)));
        EXPECT_TRUE(seen.insert(lower).second) << key.name;
    }
}

TEST(KeyNames, TypedCharacters) {
    struct Case { uint8_t character; std::optional<uint16_t> bios_word; };
    // '1' and '!' share scan code 0x02 and differ only in the low byte. Code 10 becomes 10 + 0x40
    // = 'J', whose key is 0x24, hence 0x240A.
    const Case table[] = {
        {'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'1', 0x0231}, {'!', 0x0221}, {'0', 0x0B30},
        {' ', 0x3920}, {'.', 0x342E}, {'\\', 0x2B5C}, {'~', 0x297E}, {'<', 0x333C}, {'=', 0x0D3D},
        {8, 0x0E08},   {9, 0x0F09},   {13, 0x1C0D},  {27, 0x011B},  {1, 0x1E01},   {10, 0x240A},
        {127, 0x0E7F}, {0x82, 0x0082}, {0xFF, 0x00FF}, {0, std::nullopt},
    };
    for (const Case& c : table) {
        // As an int the trace prints the code's number; a uint8_t would print as a raw character.
        SCOPED_TRACE(int(c.character));
        EXPECT_EQ(bios_word_for_char(c.character), c.bios_word);
    }
}

}  // namespace
}  // namespace vrx::machine
