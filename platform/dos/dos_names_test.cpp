// DOS names: which components are 8.3 names, and how patterns match.
#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_devices.h"

namespace vrx::machine::dos {
namespace {

// Checks name parsing, pattern padding, matching, display text and device lookup through tables of
// short cases. Expected padded forms are written out as 11 characters, so the blanks in the
// literals count. Patterns go through parse_pattern and plain names through parse_name before they
// are compared, the same forms wildcard_match works on. This helper gives a parsed pattern as a
// string, or a marker text when the pattern is refused, so that a failure prints readably.
std::string padded(std::string_view text) {
    std::optional<FcbName> name = parse_pattern(text);
    return name ? std::string(name->data(), 11) : std::string("<invalid>");
}

TEST(DosNames, ParsesValidNamesToUpperPaddedForm) {
    // A hex escape runs on over all hex digits that follow it. The '.' and the blank after \xe9
    // end it here; a letter from a to f would be swallowed.
    struct Case { const char* text; const char* padded; } cases[] = {
        {"plan.pal", "PLAN    PAL"},
        {"Readme.TXT", "README  TXT"},
        {"readme", "README     "},
        {"readme.", "README     "},
        {"a.b", "A       B  "},
        {"12345678.123", "12345678123"},
        {"$DATA~1.!#", "$DATA~1 !# "},
        {"caf\xe9.txt", "CAF\xe9    TXT"},  // bytes from 0x80 on are kept as they are
    };
    for (const Case& c : cases) {
        std::optional<FcbName> name = parse_name(c.text);
        // ASSERT leaves the test at once, which keeps the next line from dereferencing an empty
        // optional.
        ASSERT_TRUE(name) << c.text;
        EXPECT_EQ(std::string(name->data(), 11), c.padded) << c.text;
    }
}

TEST(DosNames, RefusesWhatIsNoValidName) {
    // The refusals come from different checks: an empty base, a base over 8 or an extension over 3
    // characters, a second dot, and characters that is_name_char does not accept. Wild cards are
    // among these, as parse_name does not allow them.
    for (const char* text : {"", ".", "..", ".profile", "averyveryverylongname.txt", "toolongname",
                             "a.long", "a.b.c", "sp ace", "semi;colon", "plus+", "a*b", "q?",
                             "back\\slash", "a\"b", "co,ma", "x[1]", "a|b", "<a>", "a=b"})
        EXPECT_FALSE(parse_name(text)) << text;
}

TEST(DosNames, WildcardsMatchTheWayDosMatchesThem) {
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"*.*", "PLAN.PAL", true},
        {"*.*", "README", true},
        {"*", "README", true},     // '*' alone: names without an extension
        {"*", "PLAN.PAL", false},
        {"*.", "README", true},
        {"*.", "PLAN.PAL", false},
        {"*.pal", "PLAN.PAL", true},
        {"*.pal", "PLAN.WDF", false},
        {"*.?df", "PLAN.WDF", true},
        {"*.?df", "PLAN.DF", false},   // positions count: "DF " is not "?DF"
        {"*.?df", "PLAN.D", false},
        {"pl?n.*", "PLAN.X", true},
        {"pl?n.*", "PLN.X", false},   // each '?' holds one place: PLN's N is in the wrong one
        {"plan?.*", "PLAN.X", true},  // '?' also meets the padding blank
        {"pl??????.*", "PL.A", true},
        {"plan", "PLAN", true},
        {"plan", "PLAN.PAL", false},
        {"p*n.pal", "PLAN.PAL", true}, // after '*' the rest of the part is ignored
        {"p*n.pal", "PXY.PAL", true},
        {"*.p*", "A.PAL", true},
        {"*.p*", "A", false},
        {"????????.???", "ANYTHING.TXT", true},
        {"a?", "A", true},
        {"a?", "AB", true},
        {"a?", "ABC", false},
    };
    for (const Case& c : cases) {
        std::optional<FcbName> pattern = parse_pattern(c.pattern);
        std::optional<FcbName> name = parse_name(c.name);
        ASSERT_TRUE(pattern && name) << c.pattern << " " << c.name;
        EXPECT_EQ(wildcard_match(*pattern, *name), c.match) << c.pattern << " against " << c.name;
    }
}

TEST(DosNames, PatternsPadAsDosPadsThem) {
    EXPECT_EQ(padded("*.*"), "???????????");
    EXPECT_EQ(padded("*"), "????????   ");
    EXPECT_EQ(padded("*."), "????????   ");
    EXPECT_EQ(padded("PL?N.*"), "PL?N    ???");
    // 'A' plus seven '?' fill the base and 'T' plus two fill the extension; a '*' in the base does
    // not reach past the dot.
    EXPECT_EQ(padded("a*b.t*x"), "A???????T??");  // what follows a '*' in its part is ignored
}

TEST(DosNames, DisplayNameDropsPaddingAndEmptyExtension) {
    EXPECT_EQ(display_name(*parse_name("plan.pal")), "PLAN.PAL");
    EXPECT_EQ(display_name(*parse_name("readme")), "README");
    EXPECT_EQ(display_name(*parse_name("a.b")), "A.B");
    EXPECT_EQ(display_name(dot_name()), ".");
    EXPECT_EQ(display_name(dot_dot_name()), "..");
}

TEST(DosNames, DeviceNamesWithAnyExtension) {
    // The extension does not matter, but the whole base must match: "console" and "nula" merely
    // begin like devices. The numbers are bounded too, as lpt4 and com0 are ordinary names.
    struct Case { const char* name; std::optional<Device> device; } cases[] = {
        {"con", Device::con}, {"NUL", Device::nul}, {"prn.txt", Device::prn}, {"aux.x", Device::aux},
        {"lpt1", Device::lpt1}, {"LPT3.DAT", Device::lpt3}, {"com4", Device::com4},
        {"lpt4", std::nullopt}, {"com0", std::nullopt}, {"console", std::nullopt}, {"nula", std::nullopt},
    };
    // Both sides are optionals, so a name that is no device passes when both are empty.
    for (const Case& c : cases) EXPECT_EQ(device_named(*parse_name(c.name)), c.device) << c.name;
}

}  // namespace
}  // namespace vrx::machine::dos
