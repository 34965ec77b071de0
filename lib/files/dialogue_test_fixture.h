// A library test that answers for the user: an error message (the
// reverse bar on the error row) is noted and dismissed with a key; a Y/N
// question is noted and answered with the next letter of `answers`;
// anything else waiting for a key fails the test. A critical error fails
// its DOS call at once, as start-up has it. Header only, for the tests of
// the files floor and those above it.
#pragma once

#include <string>
#include <vector>

#include "lib/files/file_access.h"
#include "lib/screen/library_test_fixture.h"

namespace vrx::test {

class DialogueTest : public LibraryTest {
protected:
    explicit DialogueTest(ContextSeams base = {}) : LibraryTest(base) {
        install_critical_error_handler(ctx);
        tm.on_wait([this](TestMachine& t) {
            std::string row = t.row_text(23);
            std::string text = row.substr(0, row.find_last_not_of(' ') + 1);
            if (row.starts_with(" ") && t.attr(23, 1) == 0x70) {
                messages.push_back(text.substr(1));
                t.keys(" ");
            } else if (text.ends_with("(Y or N)") && !answers.empty()) {
                questions.push_back(text);
                t.keys(answers.substr(0, 1));
                answers.erase(0, 1);
            } else {
                ADD_FAILURE() << "nothing to answer:\n" << t.screen();
                t.keys("<Esc>");
            }
        });
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::string answers;
};

}  // namespace vrx::test
