// Reading the cursor, and saving and restoring it around displays that
// hide it.
#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"

namespace vrx {

// Reads the BIOS cursor and keeps one saved copy in the context, so a second save before a restore
// replaces the first. Rows and columns count from 1 here, from 0 in the BIOS.
void get_cursor(ScreenContext& ctx, uint16_t& row, uint16_t& column, uint8_t& start_line, uint8_t& end_line) {
    machine::CursorState state = ctx.machine.bios.cursor(0);
    row = uint16_t(state.row + 1);
    column = uint16_t(state.column + 1);
    start_line = state.start_line;
    end_line = state.end_line;
}

void save_cursor(ScreenContext& ctx, uint16_t type) {
    uint16_t row = 1, column = 1;
    CursorSlots& slots = ctx.screen.saved_cursor;
    get_cursor(ctx, row, column, slots.start_line, slots.end_line);
    slots.row = uint8_t(row);
    slots.column = uint8_t(column);
    // Has to follow get_cursor, or the slots would hold the new shape instead of the old.
    set_cursor_type(ctx, type);
}

void restore_cursor(ScreenContext& ctx) {
    const CursorSlots& slots = ctx.screen.saved_cursor;
    ctx.machine.bios.set_cursor_shape(slots.start_line, slots.end_line);
    set_cursor(ctx, slots.row, slots.column);
}

}  // namespace vrx
