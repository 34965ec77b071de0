// Far heap allocation that tells the user when there is no room.
#include "lib/dialogs/alloc_or_warn.h"

#include "lib/dialogs/dialogs_context.h"
#include "lib/core/far_memory.h"
#include "lib/dialogs/messages.h"

namespace vrx {

// Wraps far heap allocation so that a failure is reported to the user once, where it happens, and
// callers only test the result. The line functions build on the string copy and pass on the
// caller's allocation site.
machine::FarPtr alloc_or_warn(DialogsContext& ctx, uint32_t bytes, AllocationSite at) {
    machine::FarPtr block = ctx.machine.heap.allocate(bytes, at);
    if (block.is_null()) report_no_memory(ctx);
    return block;
}

machine::FarPtr dup_string_or_warn(DialogsContext& ctx, std::string_view text, AllocationSite at) {
    machine::FarPtr p = dup_string(ctx, text, at);
    if (p.is_null()) report_no_memory(ctx);
    return p;
}

int lines_fill_empty(DialogsContext& ctx, LineArray lines, AllocationSite at) {
    // Slots are overwritten without being freed, so they must own nothing on entry.
    for (machine::FarPtr& line : lines) {
        line = dup_string_or_warn(ctx, "", at);
        if (line.is_null()) {
            lines_free(ctx, lines);
            return -1;
        }
    }
    return 0;
}

int lines_set(DialogsContext& ctx, LineArray lines, size_t index, std::string_view text, AllocationSite at) {
    if (index >= lines.size()) return 0;
    // The old text goes first, so a failed copy leaves the line null, not unchanged.
    if (!lines[index].is_null()) ctx.machine.heap.free(lines[index]);
    lines[index] = dup_string_or_warn(ctx, text, at);
    return lines[index].is_null() ? 0 : 1;
}

}  // namespace vrx
