// The wrappers of the ten table operations: each forwards its arguments,
// in order, through its entry of screen_op_table.
#include <algorithm>
#include <array>

#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_ops.h"

namespace vrx {

namespace {

using machine::FarPtr;

// The number of words is not checked against the operation: a built-in routine reads a missing one
// as 0. The array lives until the call returns, which is as long as the span over it is needed.
template <class... Words>
uint16_t forward(ScreenContext& ctx, ScreenOp op, Words... words) {
    const std::array<uint16_t, sizeof...(Words)> args{uint16_t(words)...};
    return call_screen_op(ctx, op, args);
}

// Host strings reach the table entry through one far block, a piece at a
// time; since put_text does not clip, each piece starts at the column the
// previous one gave back.
constexpr uint16_t scratch_size = text_scratch_size;

// Takes the block on first use if there is none yet. The result can be null when the heap has no
// room; the next call then tries again.
FarPtr text_scratch(ScreenContext& ctx) {
    if (ctx.screen.text_scratch.is_null()) ctx.screen.text_scratch = ctx.machine.heap.allocate(scratch_size);
    return ctx.screen.text_scratch;
}

}  // namespace

void put_cell(ScreenContext& ctx, uint16_t character, uint16_t row, uint16_t column, uint16_t attribute) {
    forward(ctx, ScreenOp::put_cell, character, row, column, attribute);
}

// The pointer is split into offset, then segment, the order in which far_arg puts it together
// again.
uint16_t put_text(ScreenContext& ctx, FarPtr text, uint16_t row, uint16_t column, uint16_t attribute) {
    return forward(ctx, ScreenOp::put_text, text.offset, text.segment, row, column, attribute);
}

// Text of 300 characters from column 10 goes as 255 and 45: the second piece starts at column 265
// and the result is 310. A routine that replaced the built-in one sees two separate calls, and
// what it returns decides where the next piece starts.
uint16_t put_text(ScreenContext& ctx, std::string_view text, uint16_t row, uint16_t column, uint16_t attribute) {
    // The entry's string ends at its first zero, so the text is cut there too. Without a zero,
    // find gives npos and min picks the full size.
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (text.empty()) return column;
    FarPtr scratch = text_scratch(ctx);
    // With no block nothing is drawn, and the unchanged column tells the caller so.
    if (scratch.is_null()) return column;
    while (!text.empty()) {
        // One byte of the block stays free for the zero that ends the piece.
        std::string_view piece = text.substr(0, scratch_size - 1);
        ctx.machine.memory.write_string(scratch, piece);
        column = put_text(ctx, scratch, row, column, attribute);
        text.remove_prefix(piece.size());
    }
    return column;
}

void save_screen(ScreenContext& ctx, FarPtr buffer) {
    forward(ctx, ScreenOp::save_screen, buffer.offset, buffer.segment);
}

void restore_screen(ScreenContext& ctx, FarPtr buffer) {
    forward(ctx, ScreenOp::restore_screen, buffer.offset, buffer.segment);
}

void set_cursor(ScreenContext& ctx, uint16_t row, uint16_t column) {
    forward(ctx, ScreenOp::set_cursor, row, column);
}

// The built-in scrolls leave the cursor at the window's top left cell, so a caller that needs it
// elsewhere sets it afterwards.
void scroll_up(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    forward(ctx, ScreenOp::scroll_up, lines, top, left, bottom, right);
}

void scroll_down(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    forward(ctx, ScreenOp::scroll_down, lines, top, left, bottom, right);
}

void delete_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    forward(ctx, ScreenOp::delete_cells, n, top, left, bottom, right);
}

void insert_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    forward(ctx, ScreenOp::insert_cells, n, top, left, bottom, right);
}

void set_cursor_type(ScreenContext& ctx, uint16_t type) { forward(ctx, ScreenOp::set_cursor_type, type); }

}  // namespace vrx
