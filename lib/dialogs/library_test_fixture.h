// A test machine with a library context on it: the screen operation table
// filled and a help screen buffer, as start-up leaves them. Header only,
// for the library's and the shell's tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/screen/screen_ops.h"
#include "tests/harness/test_machine.h"
#include "tests/harness/context_balance.h"
#include "tests/harness/test_blocks.h"

namespace vrx::test {

// Where a test's form pages come from: the pages it lays out; while it is
// empty no page is found.
using PageSource = std::function<machine::FarPtr(Context&, std::string_view overlay_file, uint16_t number)>;
// What F8 in a table's file column picks; while it is empty nothing is.
using FilesPicker =
    std::function<int(Context&, std::string_view, std::span<machine::FarPtr>, size_t, size_t, size_t)>;

// The seams of a test's context: base (the floors above that the test
// needs, as library_seams gives them), with form pages and table file
// picks handed to the test's own source and picker.
inline ContextSeams test_seams(PageSource& source, FilesPicker& picker, ContextSeams seams = {}) {
    seams.load_page = [&source](CoreContext& c, std::string_view file, uint16_t number) {
        return source ? source(seam_context<Context>(c), file, number) : machine::FarPtr{};
    };
    seams.pick_files = [&picker](CoreContext& c, std::string_view pattern, std::span<machine::FarPtr> values,
                                 size_t first, size_t step, size_t maximum) {
        return picker ? picker(seam_context<Context>(c), pattern, values, first, step, maximum) : 0;
    };
    return seams;
}

class LibraryTest : public ::testing::Test {
protected:
    // base: the seams of the floors above that the test needs (help on F1,
    // recording), as library_seams gives them; none by default.
    explicit LibraryTest(ContextSeams base = {}) : ctx(tm.machine(), {}, test_seams(page_source, files_picker, base)) {
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
    }

    // The text of columns first to last of a row.
    std::string cells_text(int row, int first, int last) const {
        return tm.row_bytes(row).substr(size_t(first - 1), size_t(last - first + 1));
    }
    size_t tone_count() const { return tm.tones().size(); }

    TestMachine tm;
    PageSource page_source;
    FilesPicker files_picker;
    Context ctx;
    ContextBalance balance{tm, ctx};
    TestBlocks test_block{tm};  // test_block(bytes): a zeroed block of the test's own
};

// A library test that answers for the user: an error message (the
// reverse bar on the error row) is noted and dismissed with a key; a Y/N
// question is noted and answered with the next letter of `answers`;
// anything else waiting for a key fails the test.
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
