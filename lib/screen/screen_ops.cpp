// The built-in screen routines: cells and text in video memory, whole-screen
// copies, and the BIOS cursor, scroll and cursor-shape services.
#include "lib/screen/screen_ops.h"

#include "lib/screen/screen_context.h"
#include "lib/screen/video_memory.h"

namespace vrx::builtin {

namespace {

using machine::FarPtr;

constexpr int screen_cells = 25 * 80;

struct CursorShape {
    uint8_t start_line, end_line;
};

// Cursor types 0 hidden, 1 underline, 2 half block, 3 full block; the
// monochrome adapter's character cell is 14 scan lines high, the colour
// adapter's 8.
constexpr CursorShape colour_shapes[4] = {{16, 0}, {6, 7}, {2, 6}, {0, 7}};
constexpr CursorShape mono_shapes[4] = {{16, 0}, {12, 13}, {4, 11}, {0, 13}};

uint8_t low(uint16_t word) { return uint8_t(word); }

}  // namespace

void put_cell(ScreenContext& ctx, uint16_t character, uint16_t row, uint16_t column, uint16_t attribute) {
    write_cell(ctx, int16_t(row), int16_t(column), make_cell(low(character), low(attribute)));
}

uint16_t put_text(ScreenContext& ctx, FarPtr text, uint16_t row, uint16_t column, uint16_t attribute) {
    auto& memory = ctx.machine.memory;
    uint16_t at = column;
    for (uint16_t i = 0;; ++i) {
        uint8_t ch = memory.read8(text.plus(i));
        if (ch == 0 || i == 0xFFFF) break;
        // No clipping: the offset arithmetic carries column 81 onto the next row.
        write_cell(ctx, int16_t(row), int16_t(at), make_cell(ch, low(attribute)));
        ++at;
    }
    return at;
}

void save_screen(ScreenContext& ctx, FarPtr buffer) {
    for (int i = 0; i < screen_cells; ++i)
        ctx.machine.memory.write16(buffer.plus(uint16_t(2 * i)), read_cell(ctx, 1, 1 + i));
}

void restore_screen(ScreenContext& ctx, FarPtr buffer) {
    for (int i = 0; i < screen_cells; ++i)
        write_cell(ctx, 1, 1 + i, ctx.machine.memory.read16(buffer.plus(uint16_t(2 * i))));
}

void set_cursor(ScreenContext& ctx, uint16_t row, uint16_t column) {
    ctx.machine.bios.set_cursor_position(0, uint8_t(row - 1), uint8_t(column - 1));
}

namespace {

// The fill attribute of a BIOS scroll is that of the window's top left
// cell; the cursor is left there.
uint8_t window_attribute(ScreenContext& ctx, uint16_t top, uint16_t left) {
    set_cursor(ctx, top, left);
    return uint8_t(ctx.machine.bios.read_char_attr(0) >> 8);
}

}  // namespace

void scroll_up(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    uint8_t fill = window_attribute(ctx, top, left);
    ctx.machine.bios.scroll_up(low(lines), uint8_t(top - 1), uint8_t(left - 1), uint8_t(bottom - 1),
                               uint8_t(right - 1), fill);
}

void scroll_down(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    uint8_t fill = window_attribute(ctx, top, left);
    ctx.machine.bios.scroll_down(low(lines), uint8_t(top - 1), uint8_t(left - 1), uint8_t(bottom - 1),
                                 uint8_t(right - 1), fill);
}

void set_cursor_type(ScreenContext& ctx, uint16_t type) {
    if (type > 3) return;
    const CursorShape& shape = ctx.screen.video_mode == 7 ? mono_shapes[type] : colour_shapes[type];
    ctx.machine.bios.set_cursor_shape(shape.start_line, shape.end_line);
}

}  // namespace vrx::builtin
