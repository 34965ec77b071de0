// Far memory helpers: warned allocations, string copies and line arrays.
#include "lib/core/far_memory.h"

#include "lib/dialogs/messages.h"

namespace vrx {

machine::FarPtr alloc_or_warn(Context& ctx, uint16_t size) {
    machine::FarPtr p = ctx.machine.heap.allocate(size);
    if (p.is_null()) report_no_memory(ctx);
    return p;
}

machine::FarPtr dup_string(Context& ctx, std::string_view text) {
    machine::FarPtr p = ctx.machine.heap.allocate(uint32_t(text.size() + 1));
    if (!p.is_null()) ctx.machine.memory.write_string(p, text);
    return p;
}

machine::FarPtr dup_string(Context& ctx, machine::FarPtr string) {
    return dup_string(ctx, ctx.machine.memory.read_string(string));
}

machine::FarPtr dup_string_or_warn(Context& ctx, std::string_view text) {
    machine::FarPtr p = dup_string(ctx, text);
    if (p.is_null()) report_no_memory(ctx);
    return p;
}

void lines_clear(Context&, LineArray lines) {
    for (machine::FarPtr& line : lines) line = {};
}

void lines_free(Context& ctx, LineArray lines) {
    for (machine::FarPtr& line : lines) {
        if (!line.is_null()) ctx.machine.heap.free(line);
        line = {};
    }
}

int lines_fill_empty(Context& ctx, LineArray lines) {
    for (machine::FarPtr& line : lines) {
        line = dup_string_or_warn(ctx, "");
        if (line.is_null()) {
            lines_free(ctx, lines);
            return -1;
        }
    }
    return 0;
}

int lines_set(Context& ctx, LineArray lines, size_t index, std::string_view text) {
    if (index >= lines.size()) return 0;
    if (!lines[index].is_null()) ctx.machine.heap.free(lines[index]);
    lines[index] = dup_string_or_warn(ctx, text);
    return lines[index].is_null() ? 0 : 1;
}

}  // namespace vrx
