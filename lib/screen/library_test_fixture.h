// A test machine with a library context on it: the screen operation table
// filled and a help screen buffer, as start-up leaves them. Header only,
// for the library's and the shell's tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "lib/context.h"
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

}  // namespace vrx::test
