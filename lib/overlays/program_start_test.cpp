// The start every program on the library makes: what it leaves, and a
// first screen that stays under the warning when memory is short.
#include "lib/overlays/program_start.h"

#include <gtest/gtest.h>

#include "lib/utilities/utilities_context.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/overlays/program_buffers.h"
#include "lib/screen/screen.h"
#include "tests/harness/dialogue.h"

namespace vrx {
namespace {

class ProgramStartTest : public test::LibraryTest {
protected:
    ProgramStartTest() {
        // The start makes the program buffers itself.
        tm->heap.free(ctx.help.help_screen_buffer);
        ctx.help.help_screen_buffer = {};
    }
    ~ProgramStartTest() override { free_program_buffers(ctx); }
};

TEST_F(ProgramStartTest, LeavesAClearScreenInTheModeFoundTheBreakNotedAndTheBuffersMade) {
    tm->bios.set_video_mode(7);
    put_text(ctx, "left over", 5, 1, 7);
    const ProgramStart start = start_program(ctx);
    EXPECT_TRUE(start.buffers_made);
    EXPECT_EQ(start.video_mode, 7);
    EXPECT_EQ(ctx.screen.video_mode, 7);
    EXPECT_TRUE(test::row_is(tm, 5, ""));
    EXPECT_FALSE(ctx.screen.work_screen_buffer.is_null());
    EXPECT_FALSE(ctx.help.help_screen_buffer.is_null());
    EXPECT_FALSE(ctx.overlay.fixup_buffer.is_null());
    EXPECT_EQ(ctx.overlay.overlay_tag, (std::array<uint16_t, 2>{256, 2}));
    tm->dos.request_break();
    tm->dos.get_time();  // a DOS call, where the break is seen
    EXPECT_EQ(ctx.keys.break_request, 1);
}

TEST_F(ProgramStartTest, TheFirstScreenStaysUnderTheWarningWhenMemoryIsShort) {
    tm->heap.fail_after(0);  // the work screen buffer, the first of them
    test::Dialogue dialogue(tm, {
        {"Insufficient memory", " ", [](test::TestMachine& t) { EXPECT_TRUE(test::row_is(t, 5, "Title")); }},
    });
    const ProgramStart start = start_program(ctx, [](OverlaysContext& c) { put_text(c, "Title", 5, 1, 7); });
    tm->heap.fail_after(-1);
    EXPECT_FALSE(start.buffers_made);
}

}  // namespace
}  // namespace vrx
