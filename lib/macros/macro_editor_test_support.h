// The macro editor's tests: a context with the work screen buffer, macro
// files written as the format has them, and a dialogue of steps, each
// "the screen shows this, then type these keys". Error bars are noted and
// dismissed on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lib/keys/macro_table.h"
#include "lib/macros/macro_file_test_support.h"
#include "lib/screen/sounds.h"

namespace vrx::test {

struct Step {
    std::string shows;  // text somewhere on the screen when the program waits
    std::string keys;
    std::function<void()> check = {};  // more to look at before the keys go
};

class MacroEditorTest : public MacroFileTest {
protected:
    MacroEditorTest() { ctx.screen.work_screen_buffer = tm->heap.allocate(4096); }
    ~MacroEditorTest() override { clear_macro_table(ctx); }

    void write_macro_file(std::string_view relative, const std::string& records) {
        tm.write_host_file("C", relative, words({macro_file_mark}) + records + words({0}));
    }
    std::string macro_file(std::string_view relative) const {
        return tm.read_host_file("C", relative).value_or("(missing)");
    }

    std::string screen_text() const {
        std::string text;
        for (int row = 1; row <= 25; ++row) text += tm.row_text(row) + "\n";
        return text;
    }
    std::string trimmed(int row) const {
        std::string text = tm.row_text(row);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    size_t buzzes() const {
        size_t n = 0;
        for (const machine::ToneEvent& tone : tm.tones()) n += tone.divisor == error_divisor;
        return n;
    }

    // Hands over the steps one wait at a time; a wait beyond them fails the
    // test and gets ESC.
    void dialogue(std::vector<Step> steps) {
        steps_ = std::move(steps);
        taken_ = 0;
        tm.on_wait([this](TestMachine& t) {
            std::string row = t.row_text(23);
            if (row.starts_with(" ") && t.attr(23, 1) == 0x70) {
                messages.push_back(row.substr(1, row.find_last_not_of(' ')));
                t.keys(" ");
                return;
            }
            if (taken_ >= steps_.size()) {
                ADD_FAILURE() << "the program waits for more keys than the test gives\n" << t.screen();
                t.keys("<Esc>");
                return;
            }
            const Step& step = steps_[taken_++];
            EXPECT_NE(screen_text().find(step.shows), std::string::npos)
                << "step " << taken_ << " expects \"" << step.shows << "\"\n" << t.screen();
            if (step.check) step.check();
            t.keys(step.keys);
        });
    }
    // Every step was taken.
    ::testing::AssertionResult all_steps_taken() const {
        if (taken_ == steps_.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << taken_ << " of " << steps_.size() << " steps taken";
    }

private:
    std::vector<Step> steps_;
    size_t taken_ = 0;
};

}  // namespace vrx::test
