// A test machine with a library context on it: the screen operation table
// filled and a help screen buffer, as start-up leaves them. Header only,
// for the library's and the shell's tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/context.h"
#include "lib/files/file_access.h"
#include "lib/screen/screen_ops.h"
#include "tests/harness/test_machine.h"

namespace vrx::test {

class LibraryTest : public ::testing::Test {
protected:
    LibraryTest() {
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
    }

    // The text of columns first to last of a row.
    std::string cells_text(int row, int first, int last) const {
        return tm.row_bytes(row).substr(size_t(first - 1), size_t(last - first + 1));
    }
    size_t tone_count() const { return tm.tones().size(); }

    TestMachine tm;
    Context ctx{tm.machine()};
};

// A library test that answers for the user: an error message (the
// reverse bar on the error row) is noted and dismissed with a key; a Y/N
// question is noted and answered with the next letter of `answers`;
// anything else waiting for a key fails the test.
class DialogueTest : public LibraryTest {
protected:
    DialogueTest() {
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
