// Clearing the screen and rows: a cell in the wanted attribute at the top
// left of the window, then a BIOS scroll of 0 lines, which fills the window
// with that cell's attribute.
#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"

namespace vrx {

void clear_screen(ScreenContext& ctx) {
    put_cell(ctx, ' ', 1, 1, 7);
    scroll_up(ctx, 0, 1, 1, 25, 80);
}

void clear_row(ScreenContext& ctx, uint16_t row, uint8_t attribute) {
    put_cell(ctx, ' ', row, 1, attribute);
    scroll_up(ctx, 0, row, 1, row, 80);
}

void clear_row(ScreenContext& ctx, uint16_t row) { clear_row(ctx, row, ctx.screen.scheme.attr_normal); }

void clear_prompt_rows(ScreenContext& ctx) {
    clear_row(ctx, ctx.screen.scheme.message_row);
    clear_row(ctx, ctx.screen.scheme.menu_row);
}

}  // namespace vrx
