// Filling screen_op_table with the built-in routines, and calling through it.
#include "lib/screen/screen_ops.h"

#include <array>
#include <string>

#include "lib/screen/screen_context.h"
#include "lib/core/shared_data.h"

namespace vrx {

namespace {

using machine::FarPtr;
using machine::NativeCall;
using machine::RoutineResult;

// Argument i of a call, 0 when the caller passed fewer.
uint16_t arg(const NativeCall& call, size_t i) { return i < call.args.size() ? call.args[i] : 0; }
// A far pointer takes two words, offset first, then segment, so an argument that follows one at
// index 0 is read from index 2.
FarPtr far_arg(const NativeCall& call, size_t i) { return FarPtr{arg(call, i), arg(call, i + 1)}; }

using Routine = RoutineResult (*)(ScreenContext&, const NativeCall&);

// The routine is a plain function pointer, so the lambdas below capture nothing and get the
// context as a parameter.
struct BuiltIn {
    const char* name;
    Routine routine;
};

// In table order.
const std::array<BuiltIn, screen_op_count> built_ins{{
    {"put_cell", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::put_cell(ctx, arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3));
         return RoutineResult{};
     }},
    {"put_text", [](ScreenContext& ctx, const NativeCall& c) {
         // The only entry that hands a value back: the column behind the text, which
         // call_screen_op returns to the caller from ax.
         return RoutineResult{builtin::put_text(ctx, far_arg(c, 0), arg(c, 2), arg(c, 3), arg(c, 4))};
     }},
    {"save_screen", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::save_screen(ctx, far_arg(c, 0));
         return RoutineResult{};
     }},
    {"set_cursor", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::set_cursor(ctx, arg(c, 0), arg(c, 1));
         return RoutineResult{};
     }},
    {"restore_screen", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::restore_screen(ctx, far_arg(c, 0));
         return RoutineResult{};
     }},
    {"scroll_down", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::scroll_down(ctx, arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3), arg(c, 4));
         return RoutineResult{};
     }},
    {"delete_cells", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::delete_cells(ctx, arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3), arg(c, 4));
         return RoutineResult{};
     }},
    {"insert_cells", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::insert_cells(ctx, arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3), arg(c, 4));
         return RoutineResult{};
     }},
    {"scroll_up", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::scroll_up(ctx, arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3), arg(c, 4));
         return RoutineResult{};
     }},
    {"set_cursor_type", [](ScreenContext& ctx, const NativeCall& c) {
         builtin::set_cursor_type(ctx, arg(c, 0));
         return RoutineResult{};
     }},
}};

}  // namespace

// An entry is 4 bytes, an offset word and a segment word: scroll_up, with value 8, lies 32 bytes
// into the table.
FarPtr screen_op_slot(ScreenOp op) {
    return shared::at(uint16_t(shared::screen_op_table + 4 * int(op)));
}

// Running this again points all entries back at built-in routines, dropping any a program had put
// there, but keeps a text block already taken.
void fill_screen_op_table(ScreenContext& ctx) {
    // put_text's block for host strings is taken now, so that a shell short
    // of memory can still say so.
    if (ctx.screen.text_scratch.is_null()) ctx.screen.text_scratch = ctx.machine.heap.allocate(text_scratch_size);
    // The index serves both as place in built_ins and as ScreenOp value, so the two orders must
    // change together; a mismatch would put a routine into another operation's slot.
    for (int i = 0; i < screen_op_count; ++i) {
        Routine routine = built_ins[i].routine;
        // The installed lambda keeps a reference to ctx, which must therefore outlive the table's
        // use; routine is a local of the loop and is copied.
        FarPtr entry = ctx.machine.processor.install(
            built_ins[i].name,
            [&ctx, routine](NativeCall& call) { return routine(ctx, call); });
        ctx.machine.memory.write_far(screen_op_slot(ScreenOp(i)), entry);
    }
}

uint16_t call_screen_op(ScreenContext& ctx, ScreenOp op, std::span<const uint16_t> args) {
    // The entry is read from memory on each call, so a pointer written by a program takes effect
    // with the next call.
    FarPtr entry = ctx.machine.memory.read_far(screen_op_slot(op));
    machine::CallResult result = ctx.machine.processor.call(entry, args);
    return result.ok ? result.value.ax : 0;
}

}  // namespace vrx
