// The field checks as a table of texts, with what each check makes of them.
#include "lib/forms/validators.h"

#include <cstring>

#include <gtest/gtest.h>

#include "lib/dialogs/char_classes.h"
#include "lib/screen/library_test_fixture.h"
#include "tests/harness/case_names.h"
#include "tests/harness/joined.h"

namespace vrx {
namespace {

struct CheckCase {
    char letter;
    const char* text;
    bool accepted;
    // Not compared for a rejected text; those rows simply hold "".
    const char* stored;  // the text after the check, when accepted
};

// GoogleTest prints the row through this operator when a case fails. It has to be in the namespace
// of CheckCase to be found.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) {
    return os << "check '" << c.letter << "' on \"" << c.text << "\"";
}

class CheckTable : public ::testing::TestWithParam<CheckCase> {};

// A row is named by its check letter and its text: 1_minus_1, y_empty.
std::string check_case_name(const ::testing::TestParamInfo<CheckCase>& info) {
    // GoogleTest wants unique names of letters, digits and underscores, so the text is spelled
    // out, and the same letter and text cannot appear in two rows.
    return test::joined(test::spelled(std::string(1, info.param.letter)), "_", test::spelled(info.param.text));
}

TEST_P(CheckTable, AcceptsAndRewritesAsTheLetterSays) {
    const CheckCase& c = GetParam();
    CheckLimits limits;
    // One set of limits serves all rows: "e" takes -2.5 to 1000, "j" takes -10 to 20, and "8" and
    // "9" take 1 to 4. Changing a number here changes which rows should pass.
    limits.real_min = -2.5, limits.real_max = 1000;
    limits.int_min = -10, limits.int_max = 20;
    limits.check_limit = 5;
    std::string text = c.text;
    EXPECT_EQ(check_accepts(c.letter, text, limits, false), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(text, c.stored);
    }
}

// Most ranges are tried at the last value inside and the first outside, such as 255 and 256 for
// "1" or 48 and 49 for "w". "1e4" fails "e" because 10000 is above 1000, and '?' stands for a
// letter without a check of its own.
INSTANTIATE_TEST_SUITE_P(Letters, CheckTable, ::testing::Values(
    CheckCase{'1', "", false, ""}, CheckCase{'1', "-1", false, ""}, CheckCase{'1', "256", false, ""},
    CheckCase{'1', "0", true, "0"}, CheckCase{'1', "255", true, "255"}, CheckCase{'1', "12a", false, ""},
    CheckCase{'3', "b", true, "B"}, CheckCase{'3', "", true, ""}, CheckCase{'3', "17", true, "17"},
    CheckCase{'3', "Q", false, ""}, CheckCase{'3', "AB", false, ""}, CheckCase{'3', "300", false, ""},
    CheckCase{'2', "", false, ""}, CheckCase{'2', "p", true, "P"},
    CheckCase{'5', "m", true, "M"}, CheckCase{'5', "999", true, "999"}, CheckCase{'5', "", true, ""},
    CheckCase{'5', "0", false, ""}, CheckCase{'5', "1000", false, ""}, CheckCase{'5', "b", false, ""},
    CheckCase{'4', "", false, ""}, CheckCase{'4', "s", true, "S"},
    CheckCase{'6', "72", true, "72"}, CheckCase{'6', "73", false, ""}, CheckCase{'6', "", false, ""},
    CheckCase{'7', "36", true, "36"}, CheckCase{'7', "37", false, ""}, CheckCase{'7', "l", true, "L"},
    CheckCase{'y', "yes", true, "Yes"}, CheckCase{'y', "", false, ""}, CheckCase{'y', "x", false, ""},
    CheckCase{'y', "n?", true, "N?"},
    CheckCase{'d', "1.5E+3", true, "1.5E+3"}, CheckCase{'d', "--", true, "--"}, CheckCase{'d', "", true, ""},
    CheckCase{'d', "1,5", false, ""},
    CheckCase{'e', "1.5E+2", true, "1.5E+2"}, CheckCase{'e', "-2.5", true, "-2.5"},
    CheckCase{'e', "-2.6", false, ""}, CheckCase{'e', "1e4", false, ""}, CheckCase{'e', "", false, ""},
    CheckCase{'i', "+-12", true, "+-12"}, CheckCase{'i', "1.", false, ""},
    CheckCase{'j', "-10", true, "-10"}, CheckCase{'j', "+20", true, "+20"}, CheckCase{'j', "21", false, ""},
    CheckCase{'j', "", false, ""},
    CheckCase{'c', "plan", true, "Plan"}, CheckCase{'s', "any: thing", true, "any: thing"},
    CheckCase{'?', "x.y", true, "x.y"},
    CheckCase{'9', "", true, ""}, CheckCase{'9', "4", true, "4"}, CheckCase{'9', "5", false, ""},
    CheckCase{'9', "0", false, ""}, CheckCase{'8', "", false, ""}, CheckCase{'8', "1", true, "1"},
    CheckCase{'A', "", true, ""}, CheckCase{'A', "7up", true, "7up"}, CheckCase{'A', "0", false, ""},
    CheckCase{'t', "10", true, "10"}, CheckCase{'t', "11", false, ""},
    CheckCase{'u', "60", true, "60"}, CheckCase{'u', "61", false, ""},
    CheckCase{'v', "359", true, "359"}, CheckCase{'v', "360", false, ""},
    CheckCase{'w', "0", false, ""}, CheckCase{'w', "48", true, "48"}, CheckCase{'w', "49", false, ""}),
    check_case_name);

// The upper end is the limit less one, so -1 or 0, while the lower end stays 1; even "1" is
// outside.
TEST(CheckLimit, NineRejectsEveryNumberWhileTheLimitIsZeroOrOne) {
    for (uint16_t limit : {0, 1}) {
        CheckLimits limits;
        limits.check_limit = limit;
        std::string one = "1";
        EXPECT_FALSE(check_accepts('9', one, limits, false)) << "limit " << limit;
    }
}

TEST(LenientChecks, InstallerAcceptsEveryTextForTheNumberChecksOnly) {
    CheckLimits limits;
    // These are the letters that lenient mode lets through before any check runs, so the text must
    // also come back unchanged.
    for (char letter : std::string("123456789Atuvw")) {
        std::string text = "not a number";
        EXPECT_TRUE(check_accepts(letter, text, limits, true)) << letter;
        EXPECT_EQ(text, "not a number");
    }
    // The strict check would accept this too but store "M", so the unchanged text shows that the
    // check was skipped.
    std::string m = "m";
    EXPECT_TRUE(check_accepts('5', m, limits, true));
    EXPECT_EQ(m, "m");  // unchanged: no rewrite either
    // These four checks stay strict for the installer, and "x" fails each: it is no digit, sign or
    // exponent character, and neither Y nor N.
    for (char letter : std::string("dejy")) {
        std::string text = "x";
        EXPECT_FALSE(check_accepts(letter, text, limits, true)) << letter;
    }
}

TEST(FileNameCheck, TakesNamesWithoutExtensionAndPaths) {
    // The point alone causes the rejection; the same name without its extension passes in the path
    // below.
    EXPECT_FALSE(file_name_accepts("plan.txt"));
    EXPECT_TRUE(file_name_accepts("c:\\data\\plan"));
    EXPECT_TRUE(file_name_accepts(""));
    EXPECT_TRUE(file_name_accepts("a!#$%&'()-@^_{}~`9"));
    EXPECT_FALSE(file_name_accepts("a b"));
    EXPECT_FALSE(file_name_accepts("a*"));
}

TEST(CharClasses, ClassWordsAndCaseMaps) {
    EXPECT_EQ(char_class('A'), 0x0003);
    EXPECT_EQ(char_class('z'), 0x0005);
    EXPECT_EQ(char_class('7'), 0x0201);
    EXPECT_EQ(char_class('9'), 0x0401);
    EXPECT_EQ(char_class(156), 0x0001);
    // The mask limits the comparison to the bits in 0x2606; the other bits of the class word are
    // not tested here.
    EXPECT_EQ(char_class('~') & 0x2606, 0x2000);
    EXPECT_EQ(char_class(0x80), 0);
    EXPECT_EQ(char_class(' '), 0x0001);
    EXPECT_FALSE(in_class('.', char_class_bit::file_name));
    EXPECT_EQ(to_upper('q'), 'Q');
    // A byte outside ASCII is returned unchanged, not folded to another case.
    EXPECT_EQ(to_upper(0xE4), 0xE4);
    EXPECT_EQ(to_lower('Q'), 'q');
    // '[' follows 'Z' directly in ASCII, so this catches a letter range that runs one too far.
    EXPECT_EQ(to_lower('['), '[');
}

class FieldCheckTest : public test::LibraryTest {};

// "300" fails because it is above 255, giving one tone and leaving the buffer as it was. "b" is
// accepted and written back as "B" without another tone, so the count stays at before + 1.
TEST_F(FieldCheckTest, RejectionBuzzesOnceAndLeavesTheFarTextAlone) {
    machine::FarPtr text = test_block(16);
    tm->memory.write_string(text, "300");
    size_t before = tone_count();
    EXPECT_EQ(run_field_check(ctx, '3', text, {}), 1);
    EXPECT_EQ(tone_count(), before + 1);
    EXPECT_EQ(tm->memory.read_string(text), "300");
    tm->memory.write_string(text, "b");
    EXPECT_EQ(run_field_check(ctx, '3', text, {}), 0);
    EXPECT_EQ(tm->memory.read_string(text), "B");
    EXPECT_EQ(tone_count(), before + 1);
}

TEST_F(FieldCheckTest, ExtraDataGivesTheRangesOfEAndJ) {
    machine::FarPtr reals = test_block(16);
    double lo = 0.5, hi = 2.0;
    uint8_t bytes[16];
    // Lays out the extra data as check_limits reads it: the minimum in bytes 0 to 7, the maximum
    // in bytes 8 to 15.
    std::memcpy(bytes, &lo, 8);
    std::memcpy(bytes + 8, &hi, 8);
    tm->memory.write_bytes(reals, bytes);
    std::string t = "0.4";
    EXPECT_EQ(run_field_check(ctx, 'e', t, reals), 1);
    // Equal to the maximum, which shows that the upper end is included.
    t = "2";
    EXPECT_EQ(run_field_check(ctx, 'e', t, reals), 0);
    machine::FarPtr ints = test_block(4);
    // Stored as the word 0xFFFD. If it were read back unsigned, the minimum would be 65533 and
    // "-3" below would be rejected.
    tm->memory.write16(ints, uint16_t(-3));
    tm->memory.write16(ints.plus(2), 3);
    t = "-3";
    EXPECT_EQ(run_field_check(ctx, 'j', t, ints), 0);
    t = "-4";
    EXPECT_EQ(run_field_check(ctx, 'j', t, ints), 1);
}

// Goes through run_field_check instead of passing lenient directly, so it tests that the flag is
// taken from the context's settings. Check 1 would otherwise reject "x" as no number.
TEST_F(FieldCheckTest, InstallerContextIsLenient) {
    Context installer{tm.machine(), installer_settings()};
    std::string t = "x";
    EXPECT_EQ(run_field_check(installer, '1', t, {}), 0);
}

}  // namespace
}  // namespace vrx
