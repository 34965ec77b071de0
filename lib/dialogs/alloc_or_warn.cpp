// Far heap allocation that reports its failures.
#include "lib/dialogs/alloc_or_warn.h"

#include "lib/core/context.h"
#include "lib/dialogs/messages.h"

namespace vrx {

machine::FarPtr library_allocate(Context& ctx, uint32_t bytes) {
    machine::FarPtr block = ctx.machine.heap.allocate(bytes);
    if (block.is_null()) report_no_memory(ctx);
    return block;
}

}  // namespace vrx
