/*
 * Takes three run-long buffers from the heap, stopping at the first failure, and gives back
 * whichever exist, so freeing also works after a partial allocation.
 */
#include "lib/overlays/program_buffers.h"

#include "lib/core/context.h"
#include "lib/dialogs/alloc_or_warn.h"

namespace vrx {

// Call it once before each free: a second call overwrites the pointers and loses their blocks.
bool allocate_program_buffers(Context& ctx) {
    ctx.screen.work_screen_buffer = alloc_or_warn(ctx, screen_buffer_bytes);
    if (ctx.screen.work_screen_buffer.is_null()) return false;
    ctx.help.help_screen_buffer = alloc_or_warn(ctx, screen_buffer_bytes);
    if (ctx.help.help_screen_buffer.is_null()) return false;
    ctx.overlay.fixup_buffer = alloc_or_warn(ctx, fixup_buffer_bytes);
    return !ctx.overlay.fixup_buffer.is_null();
}

void free_program_buffers(Context& ctx) {
    for (machine::FarPtr* buffer :
         {&ctx.screen.work_screen_buffer, &ctx.help.help_screen_buffer, &ctx.overlay.fixup_buffer}) {
        if (!buffer->is_null()) ctx.machine.heap.free(*buffer);
        *buffer = {};
    }
}

}  // namespace vrx
