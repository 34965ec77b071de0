// The steps of a dialogue, taken one wait at a time.
#include "tests/harness/dialogue.h"

#include <utility>

namespace vrx::test {

namespace {

std::string screen_text(const TestMachine& t) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += t.row_text(row) + "\n";
    return text;
}

}  // namespace

Dialogue::Dialogue(TestMachine& tm, std::vector<DialogueStep> steps, std::function<bool(TestMachine&)> aside)
    : tm_(tm), steps_(std::move(steps)), aside_(std::move(aside)) {
    tm_.on_wait([this](TestMachine& t) { wait(t); });
}

Dialogue::~Dialogue() {
    tm_.on_wait(nullptr);
    if (extra_waits_ > 0) return;  // told at the first wait too many
    if (::testing::AssertionResult done = finished(); !done) ADD_FAILURE() << done.message();
}

::testing::AssertionResult Dialogue::finished() const {
    if (taken_ == steps_.size() && extra_waits_ == 0) return ::testing::AssertionSuccess();
    if (extra_waits_ > 0)
        return ::testing::AssertionFailure() << "the program waited " << extra_waits_
                                             << " more times than the dialogue's " << steps_.size() << " steps";
    return ::testing::AssertionFailure() << "the program waited " << taken_ << " times; the dialogue has "
                                         << steps_.size() << " steps, the next one showing \""
                                         << steps_[taken_].shows << "\"\nthe screen:\n"
                                         << tm_.screen();
}

void Dialogue::wait(TestMachine& t) {
    if (aside_ && aside_(t)) return;
    if (taken_ == steps_.size()) {
        // Esc, to lead the program out; a program that still waits after
        // a few gets no key, and the machine stops it.
        if (extra_waits_++ == 0)
            ADD_FAILURE() << "the program waits again after the dialogue's " << steps_.size()
                          << " steps; Esc is typed\nthe screen:\n" << t.screen();
        if (extra_waits_ <= max_extra_escapes) t.keys("<Esc>");
        return;
    }
    const DialogueStep& step = steps_[taken_++];
    if (!step.shows.empty() && screen_text(t).find(step.shows) == std::string::npos)
        ADD_FAILURE() << "step " << taken_ << " of " << steps_.size() << ": the screen does not show \""
                      << step.shows << "\"\nthe screen:\n" << t.screen();
    if (step.check) step.check(t);
    t.keys(step.keys);
}

}  // namespace vrx::test
