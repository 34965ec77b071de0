// A double-line box: the window cleared in the box attribute, then the
// frame in code page 437 line characters.
#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {
constexpr uint8_t horizontal = 0xCD, vertical = 0xBA;
constexpr uint8_t top_left = 0xC9, top_right = 0xBB, bottom_left = 0xC8, bottom_right = 0xBC;
}  // namespace

void draw_box(ScreenContext& ctx, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right, uint8_t attribute) {
    put_cell(ctx, ' ', top, left, attribute);
    scroll_up(ctx, 0, top, left, bottom, right);
    for (uint16_t col = left + 1; col < right; ++col) {
        put_cell(ctx, horizontal, top, col, attribute);
        put_cell(ctx, horizontal, bottom, col, attribute);
    }
    for (uint16_t row = top + 1; row < bottom; ++row) {
        put_cell(ctx, vertical, row, left, attribute);
        put_cell(ctx, vertical, row, right, attribute);
    }
    put_cell(ctx, top_left, top, left, attribute);
    put_cell(ctx, top_right, top, right, attribute);
    put_cell(ctx, bottom_left, bottom, left, attribute);
    put_cell(ctx, bottom_right, bottom, right, attribute);
}

}  // namespace vrx
