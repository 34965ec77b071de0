// The balance a library test ends with: the blocks its context keeps for
// its life stay, anything else the library or the test allocated and
// did not give back fails the test, named by the line that allocated it.
#include "tests/harness/context_balance.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>

#include "lib/utilities/utilities_context.h"
#include "lib/core/far_memory.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/screen/screen_ops.h"

namespace vrx {
namespace {

TEST(ContextBalance, TheContextsLifetimeBlocksStay) {
    test::TestMachine tm;
    Context ctx{tm.machine()};
    test::ContextBalance balance{tm, ctx};
    fill_screen_op_table(ctx);  // takes the text scratch block
    ctx.help.help_screen_buffer = alloc_or_warn(ctx, 4096);
    ctx.overlay.fixup_buffer = alloc_or_warn(ctx, 2200);
    ctx.keys.macro_table[0] = MacroEntry{'x', dup_string(ctx, "")};
}

// Two empty lines that nothing keeps and nothing gives back.
void leak_two_lines(Context& ctx) {
    std::array<machine::FarPtr, 2> storage{};
    lines_fill_empty(ctx, storage);
}

// A library test whose context keeps its help screen buffer and that
// leaves two lines behind.
void test_leaving_two_lines() {
    test::TestMachine tm;
    Context ctx{tm.machine()};
    test::ContextBalance balance{tm, ctx};
    ctx.help.help_screen_buffer = alloc_or_warn(ctx, 4096);
    leak_two_lines(ctx);
}

TEST(ContextBalance, ABlockNoneKeepsFailsTheTestNamingWhereItCameFrom) {
    EXPECT_NONFATAL_FAILURE(test_leaving_two_lines(), "far heap block of 1 bytes at");
    EXPECT_NONFATAL_FAILURE(test_leaving_two_lines(), "allocated at lib/dialogs/context_balance_test.cpp");
    EXPECT_NONFATAL_FAILURE(test_leaving_two_lines(), "in leak_two_lines");
}

}  // namespace
}  // namespace vrx
