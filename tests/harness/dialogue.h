// A dialogue with the program as a list of steps: at each wait for a key,
// the screen must show the step's text, then the step's keys are typed.
// The steps say what the user sees and does, not how many times the
// program has waited so far, and the dialogue fails the test with the
// whole screen when a step's text is missing or when the program waits
// more or fewer times than there are steps.
//
//   test::Dialogue dialogue(tm, {
//       {"Programs:", "<Esc>"},
//       {"Do you wish to quit? (Y or N)", "y",
//        [](test::TestMachine& t) { EXPECT_TRUE(test::attrs_are(t, 23, 1, 29, 0x0F)); }},
//   });
//   EXPECT_EQ(run_shell(ctx), 0);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/harness/test_machine.h"

namespace vrx::test {

struct DialogueStep {
    std::string shows;  // text somewhere on the screen when the program waits; empty: anything
    std::string keys;   // typed then, in key script syntax
    std::function<void(TestMachine&)> check = {};  // more to look at (or do) before the keys go
};

class Dialogue {
public:
    // From now on each wait with no key queued takes the next step. aside,
    // when given, is asked first at every wait and takes no step when it
    // returns true (it has answered that wait itself: an error bar noted
    // and dismissed, say).
    Dialogue(TestMachine& tm, std::vector<DialogueStep> steps,
             std::function<bool(TestMachine&)> aside = {});
    // Fails the test unless every step was taken; the operator goes too.
    ~Dialogue();
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    size_t taken() const { return taken_; }
    // Every step was taken (the check the destructor makes, for a test
    // that wants it before the end of its scope).
    ::testing::AssertionResult finished() const;

private:
    static constexpr size_t max_extra_escapes = 10;
    void wait(TestMachine& t);

    TestMachine& tm_;
    std::vector<DialogueStep> steps_;
    std::function<bool(TestMachine&)> aside_;
    size_t taken_ = 0;
    size_t extra_waits_ = 0;  // waits after the last step
};

}  // namespace vrx::test
