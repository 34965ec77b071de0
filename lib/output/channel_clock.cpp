// The clock of the output channels' waits.
#include "lib/output/channel_clock.h"

#include "lib/output/output_context.h"

namespace vrx {

namespace {
// Keeps 15 bits, so the count starts again at 0 after 32767.
constexpr uint16_t tick_mask = 0x7FFF;
}  // namespace

uint16_t channel_ticks(OutputContext& ctx) { return uint16_t(ctx.machine.bios.tick_count() & tick_mask); }

bool channel_still_in_time(OutputContext& ctx, uint16_t start_ticks) {
    ctx.machine.frontend().poll(ctx.machine);
    ctx.machine.dos.get_break_state();
    if (ctx.keys.break_request != 0) {
        ctx.output.output_abort = 1;
        return false;
    }
    // Masking the difference carries a wait across the wrap: from 0x7FFE to 0x0003 gives 5 ticks.
    // The time-out has run once the wait equals it.
    uint16_t waited_ticks = uint16_t((channel_ticks(ctx) - start_ticks) & tick_mask);
    return waited_ticks < ctx.output.output_timeout_ticks;
}

}  // namespace vrx
