// A test machine with a library context on it: the screen operation table
// filled and a help screen buffer, as start-up leaves them. Header only,
// for the tests of the screen floor and those above it, and the shell's.
#pragma once

#include "lib/core/context_test_fixture.h"
#include "lib/screen/screen_ops.h"

namespace vrx::test {

class LibraryTest : public ContextTest {
protected:
    // base: the seams of the floors above that the test needs (help on F1,
    // recording), as library_seams gives them; none by default.
    explicit LibraryTest(ContextSeams base = {}) : ContextTest(base) {
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
    }
};

}  // namespace vrx::test
