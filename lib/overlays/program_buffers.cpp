/*
 * Allocates and frees three heap buffers whose pointers live in the context. Allocation runs in a
 * fixed order and stops at the first failure, keeping what it has made, so the freeing side
 * accepts any mix of set and null pointers and leaves each one null.
 */
#include "lib/overlays/program_buffers.h"

#include "lib/overlays/overlays_context.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/screen/screen_changes.h"
#include "lib/dialogs/menu_changes.h"

namespace vrx {

// Expects the three pointers to be null: a second call without free_program_buffers in between
// would overwrite them and lose the blocks.
bool allocate_program_buffers(OverlaysContext& ctx) {
    set_work_screen_buffer(ctx, alloc_or_warn(ctx, screen_buffer_bytes));
    if (ctx.screen.work_screen_buffer.is_null()) return false;
    set_help_screen_buffer(ctx, alloc_or_warn(ctx, screen_buffer_bytes));
    if (ctx.help.help_screen_buffer.is_null()) return false;
    ctx.overlay.fixup_buffer = alloc_or_warn(ctx, fixup_buffer_bytes);
    return !ctx.overlay.fixup_buffer.is_null();
}

void free_program_buffers(OverlaysContext& ctx) {
    auto freed = [&ctx](machine::FarPtr buffer) {
        if (!buffer.is_null()) ctx.machine.heap.free(buffer);
        return machine::FarPtr{};
    };
    set_work_screen_buffer(ctx, freed(ctx.screen.work_screen_buffer));
    set_help_screen_buffer(ctx, freed(ctx.help.help_screen_buffer));
    ctx.overlay.fixup_buffer = freed(ctx.overlay.fixup_buffer);
}

}  // namespace vrx
