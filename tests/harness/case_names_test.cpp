// A row's words become a name the test framework takes.
#include "tests/harness/case_names.h"

#include "tests/harness/test_case.h"

namespace vrx::test {
namespace {

// Pins three ways of making a test name by listing inputs beside the exact names expected.
// test_name folds each run of other characters into one underscore and leaves none at either end,
// while spelled gives signs words of their own, so texts differing only in punctuation stay apart.
// named_by builds a namer from a pointer to a row's text member.
TEST(CaseNames, WordsBecomeLettersDigitsAndSingleUnderscores) {
    const TestCase<const char*, std::string> cases[] = {
        {"up_one", "up_one"},
        {"a device list of 119 lines", "a_device_list_of_119_lines"},
        {"F3 then ESC at the key", "F3_then_ESC_at_the_key"},
        {"c:\\data\\plan.pal, *.bak", "c_data_plan_pal_bak"},
        {"  (edit) ", "edit"},
        {"caf\xc3\xa9", "caf"},
    };
    for (const auto& c : cases) EXPECT_TRUE(gives(c, test_name(c.input)));
}

TEST(CaseNames, SpelledTextsKeepEverySignAsAWord) {
    const TestCase<const char*, std::string> cases[] = {
        {"plan", "plan"},
        {"", "empty"},
        {"*.bak", "star_dot_bak"},
        {"1.5E+3", "1_dot_5E_plus_3"},
        {"  ~~plan", "space_space_tilde_tilde_plan"},
        {"c:\\data\\", "c_colon_bslash_data_bslash"},
        {"\xe9t\x01", "xE9_t_x01"},
    };
    for (const auto& c : cases) EXPECT_TRUE(gives(c, spelled(c.input)));
    // Texts that differ only in their signs keep different names.
    EXPECT_NE(spelled("plan."), spelled("plan"));
    EXPECT_NE(spelled("\\CHARTS"), spelled("\\CHARTS\\"));
}

struct Row {
    const char* what;
    int value;
};

TEST(CaseNames, ARowIsNamedByTheMemberGiven) {
    const auto name = named_by(&Row::what);
    // Neither the index 7 nor the value 3 enters the name, and the framework refuses duplicate
    // names in one suite.
    EXPECT_EQ(name(::testing::TestParamInfo<Row>(Row{"ESC at the prompt", 3}, 7)), "ESC_at_the_prompt");
}

}  // namespace
}  // namespace vrx::test
