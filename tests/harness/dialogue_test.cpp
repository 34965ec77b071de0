// Dialogues as steps: the keys of each step go to the wait they belong
// to, and a step whose text is missing, or a program that waits more or
// fewer times than the steps, fails the test with the screen.
#include "tests/harness/dialogue.h"

#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

namespace vrx::test {
namespace {

using namespace vrx::machine;

// A tiny program: each question on row 23, one key read for it; the
// answers in turn.
std::string ask(Machine& m, const std::vector<std::string>& questions) {
    std::string answers;
    for (const std::string& q : questions) {
        for (size_t i = 0; i < 80; ++i) {
            m.bios.set_cursor_position(0, 22, uint8_t(i));
            m.bios.write_char_attr(0, uint8_t(i < q.size() ? q[i] : ' '), 0x0F, 1);
        }
        answers += char(m.bios.key_read() & 0xFF);
    }
    return answers;
}

TEST(Dialogue, EachStepsKeysAnswerItsWait) {
    TestMachine tm;
    std::vector<std::string> seen;
    {
        Dialogue dialogue(tm, {
            {"Name?", "a"},
            {"", "b"},  // anything on the screen
            {"Colour?", "c", [&](TestMachine& t) { seen.push_back(t.row_text(23).substr(0, 7)); }},
        });
        EXPECT_EQ(ask(tm.machine(), {"Name?", "Size?", "Colour?"}), "abc");
        EXPECT_EQ(dialogue.taken(), 3u);
        EXPECT_TRUE(dialogue.finished());
    }
    EXPECT_EQ(seen, std::vector<std::string>{"Colour?"});
}

void missing_text() {
    TestMachine tm;
    Dialogue dialogue(tm, {{"Name?", "a"}, {"Colour?", "b"}});
    ask(tm.machine(), {"Name?", "Size?"});
}

void one_wait_more() {
    TestMachine tm;
    Dialogue dialogue(tm, {{"Name?", "a"}});
    ask(tm.machine(), {"Name?", "Size?"});
}

void one_wait_fewer() {
    TestMachine tm;
    Dialogue dialogue(tm, {{"Name?", "a"}, {"Size?", "b"}});
    ask(tm.machine(), {"Name?"});
}

TEST(Dialogue, AMissingTextOrAnotherNumberOfWaitsFailsWithTheScreen) {
    EXPECT_NONFATAL_FAILURE(missing_text(), "step 2 of 2: the screen does not show \"Colour?\"");
    EXPECT_NONFATAL_FAILURE(missing_text(), "|Size?");  // the screen as it was
    EXPECT_NONFATAL_FAILURE(one_wait_more(), "the program waits again after the dialogue's 1 steps");
    EXPECT_NONFATAL_FAILURE(one_wait_fewer(),
                            "the program waited 1 times; the dialogue has 2 steps, the next one showing \"Size?\"");
}

// What the program shows in between (an error bar, say) can be answered
// aside, without a step.
TEST(Dialogue, AnAsideAnswersWaitsOfItsOwn) {
    TestMachine tm;
    std::vector<std::string> asides;
    Dialogue dialogue(
        tm, {{"Name?", "a"}, {"Size?", "b"}},
        [&](TestMachine& t) {
            if (!t.row_text(23).starts_with("Disk full")) return false;
            asides.push_back("Disk full");
            t.keys(" ");
            return true;
        });
    EXPECT_EQ(ask(tm.machine(), {"Name?", "Disk full", "Size?"}), "a b");
    EXPECT_EQ(asides, std::vector<std::string>{"Disk full"});
}

}  // namespace
}  // namespace vrx::test
