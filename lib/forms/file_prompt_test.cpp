// The text prompt and the file-name prompt, with and without the list.
#include "lib/forms/file_prompt.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "lib/forms/file_list_test_fixture.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "tests/harness/dialogue.h"

namespace vrx {
namespace {

class PromptTest : public test::FileListTest {
protected:
    void SetUp() override {
        ctx.files.data_directory = "c:\\vrx\\data\\";
        std::filesystem::create_directories(tm.host_path("C", "vrx/data"));
    }
};

// The prompt fills columns 1 to 22, so the text starts at 23 and has 80 - 23 = 57 characters of
// room. The maximum of 63 is larger and does not come into play.
TEST_F(PromptTest, TextPromptRoomEndsAtColumnSeventyNine) {
    const std::string prompt = "Enter new directory - ";  // 22 characters
    ASSERT_EQ(prompt.size(), 22u);
    steps({std::string(57, 'd'), "x", "<Enter>"});
    std::string out;
    EXPECT_EQ(prompt_text(ctx, 23, 1, prompt, out, 63), key::enter);
    EXPECT_EQ(out, std::string(57, 'd'));
    EXPECT_EQ(buzzes(), 1u) << "the 58th character has no room";
}

TEST_F(PromptTest, TextPromptEditsAndCancels) {
    struct Case { std::vector<std::string> keys; uint16_t result; const char* out; size_t buzzes; };
    const Case cases[] = {
        {{"abc<Bs>d<F10>"}, key::f10, "abd", 0},
        {{"<Bs>", "ab<Del>x<Enter>"}, key::enter, "x", 1},  // Backspace on nothing buzzes; Del starts again
        {{"abc<Esc>"}, key::esc, "unchanged", 0},
        {{"a<Tab><F3>b<Enter>"}, key::enter, "ab", 0},  // other keys are ignored
        {{"abcd", "e", "f", "<Enter>"}, key::enter, "abcd", 2},  // maximum 4
    };
    for (const Case& c : cases) {
        // buzzes counts the tones of the whole test, so each case is measured as a difference.
        const size_t before = buzzes();
        steps(c.keys);
        // A value no case types, which shows that ESC leaves out alone.
        std::string out = "unchanged";
        EXPECT_EQ(prompt_text(ctx, 23, 1, "Name: ", out, 4), c.result) << c.keys[0];
        EXPECT_EQ(out, c.out) << c.keys[0];
        EXPECT_EQ(buzzes() - before, c.buzzes) << c.keys[0];
    }
    // The prompt does not clear its row when it ends, so the text of the last case is still there.
    EXPECT_EQ(trimmed(23), "Name: abcd");
}

// The left-over entry must not be taken by the first Enter: the list was not shown, so the empty
// text itself is handed over and refused, and the prompt goes on. The count of 0 at the end shows
// that the old list is cleared all the same.
TEST_F(PromptTest, FileNamePromptWithoutTheSettingNeverDrawsAList) {
    file("C", "vrx/data/plan.pal");
    build_file_list(ctx, "*.pal");  // left over from an earlier operation
    put_text(ctx, "untouched", 1, 1, 0x07);
    steps({"<Enter>", "x", "<Bs><Bs>", "other<Enter>"});
    std::string out;
    EXPECT_EQ(prompt_file_name(ctx, 23, 1, "Palette: ", out, "=pal"), key::enter);
    EXPECT_EQ(out, "other");
    EXPECT_EQ(trimmed(1), "untouched");
    EXPECT_NE(seen[1].find("No file name specified"), std::string::npos) << seen[1];
    EXPECT_EQ(ctx.file_list.count, 0);
}

// The pattern "*.pal" leaves out other.wdf, and sorting puts plan before zoo, so Enter alone takes
// plan and one Down takes zoo. A picked name carries its directory, a typed one is returned as
// typed.
TEST_F(PromptTest, FileNamePromptTakesTheHighlightedEntryOrTheTypedName) {
    file("C", "vrx/data/plan.pal");
    file("C", "vrx/data/zoo.pal");
    file("C", "vrx/data/other.wdf");
    ctx.file_list.show_lists_at_prompts = 1;
    struct Case { std::vector<std::string> keys; uint16_t key; const char* out; };
    const Case cases[] = {
        {{"<Enter>"}, key::enter, "c:\\vrx\\data\\plan"},
        {{"<Down><Enter>"}, key::enter, "c:\\vrx\\data\\zoo"},
        {{"new<Enter>"}, key::enter, "new"},
        {{"ne<Bs><Bs><Down><F10>"}, key::f10, "c:\\vrx\\data\\zoo"},  // an emptied text gives the list back
        {{"ab", "<Down>", "<Enter>"}, key::enter, "ab"},  // moving buzzes once something is typed
    };
    // Written once before the loop, so every case also depends on the previous one having restored
    // the screen.
    put_text(ctx, "under the list", 1, 1, 0x07);
    for (const Case& c : cases) {
        steps(c.keys);
        std::string out;
        EXPECT_EQ(prompt_file_name(ctx, 23, 1, "Palette: ", out, "=pal"), c.key) << c.keys[0];
        EXPECT_EQ(out, c.out) << c.keys[0];
        EXPECT_EQ(trimmed(1), "under the list") << "the screen comes back";
        EXPECT_EQ(ctx.file_list.count, 0);
    }
}

// zoo is created first, so finding plan in the top row shows that the list is sorted. The second
// step overwrites highlighted, so the check for no marks applies to the moment after "p" was
// typed.
TEST_F(PromptTest, FileNamePromptShowsTheListWithTheFirstEntryHighlighted) {
    file("C", "vrx/data/zoo.pal");
    file("C", "vrx/data/plan.pal");
    ctx.file_list.show_lists_at_prompts = 1;
    std::vector<uint16_t> highlighted;
    std::string first_row, prompt_row;
    test::Dialogue dialogue(tm, {
        {"Palette:", "p",
         [&](test::TestMachine&) { highlighted = marked(), first_row = cells(6, 7, 10), prompt_row = trimmed(23); }},
        {"Palette:", "<Esc>", [&](test::TestMachine&) { highlighted = marked(); }},
    });
    std::string out = "unchanged";
    EXPECT_EQ(prompt_file_name(ctx, 23, 1, "Palette: ", out, "=pal"), key::esc);
    EXPECT_EQ(first_row, "plan");
    EXPECT_EQ(prompt_row, "Palette:");
    EXPECT_TRUE(highlighted.empty()) << "typing takes the highlight away";
    EXPECT_EQ(out, "unchanged");
}

// "a:" is a directory, so the first Enter lists drive A instead of ending the prompt, and the
// second takes the highlighted plan. The colon already ends the directory, so no backslash gets
// into "a:plan".
TEST_F(PromptTest, TypedDirectoryShowsThatDirectory) {
    file("A", "plan.pal");
    ctx.file_list.show_lists_at_prompts = 1;
    std::string directory_line;
    test::Dialogue dialogue(tm, {
        {"Palette:", "a:<Enter>"},
        {"", "<Enter>", [&](test::TestMachine&) { directory_line = trimmed(2); }},
    });
    std::string out;
    EXPECT_EQ(prompt_file_name(ctx, 23, 1, "Palette: ", out, "=pal"), key::enter);
    EXPECT_NE(directory_line.find("Directory: a:"), std::string::npos) << directory_line;
    EXPECT_EQ(out, "a:plan");
}

// The recalled name can be edited like typed text, so "1" lands behind "report". The single buzz
// is the one for the dot.
TEST_F(PromptTest, BackspaceInAnEmptyFieldBringsBackTheLastNameAndADotBuzzes) {
    ctx.status.last_file_name = "report";
    steps({".", "<Bs>", "1<Enter>"});
    std::string out;
    EXPECT_EQ(prompt_file_name(ctx, 23, 1, "Chart: ", out, "=wdf"), key::enter);
    EXPECT_EQ(out, "report1");
    EXPECT_EQ(buzzes(), 1u);
    EXPECT_EQ(seen[1], "Chart:") << "the dot added nothing";
}

}  // namespace
}  // namespace vrx
