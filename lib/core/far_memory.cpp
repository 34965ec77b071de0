// Far memory helpers: warned allocations, string copies and line arrays.
#include "lib/core/far_memory.h"
#include "lib/core/context.h"


namespace vrx {

// Copies strings into heap blocks of their own and gives blocks back singly or by whole line
// array; when an allocation fails, the copy is skipped and the caller gets the null pointer.
machine::FarPtr dup_string(CoreContext& ctx, std::string_view text, AllocationSite at) {
    // One byte more than the text, for the terminating zero: "abc" takes 4.
    machine::FarPtr p = ctx.machine.heap.allocate(uint32_t(text.size() + 1), at);
    if (!p.is_null()) ctx.machine.memory.write_string(p, text);
    return p;
}

machine::FarPtr dup_string(CoreContext& ctx, machine::FarPtr string, AllocationSite at) {
    return dup_string(ctx, ctx.machine.memory.read_string(string), at);
}

void far_free(CoreContext& ctx, machine::FarPtr block) {
    if (far_free_fills) {
        const uint32_t size = ctx.machine.heap.size_of(block);
        // Must come before the free, while the block is still the caller's to write.
        if (size != 0) ctx.machine.memory.fill(block, size, freed_memory_fill);
    }
    ctx.machine.heap.free(block);
}

void lines_clear(CoreContext&, LineArray lines) {
    // Strings still pointed to would be leaked, so this suits arrays that own none.
    for (machine::FarPtr& line : lines) line = {};
}

void lines_free(CoreContext& ctx, LineArray lines) {
    for (machine::FarPtr& line : lines) {
        if (!line.is_null()) ctx.machine.heap.free(line);
        // Nulled so that a second call skips this line instead of freeing it twice.
        line = {};
    }
}

}  // namespace vrx
