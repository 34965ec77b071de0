// The title screen and its backdrop. Only mode 3 counts as colour; every
// other mode (monochrome 7, and 2) gets the band in shade characters.
#include "shell/title_screen.h"

#include "shell/shell_state.h"
#include "lib/utilities/utilities_context.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

constexpr uint8_t full_block = 0xDB, dark_shade = 0xB2, horizontal_line = 0xC4;

bool colour(ShellContext& ctx) { return ctx.screen.video_mode == 3; }

// Columns count from 1 and `count` is a width, not a last column: 14 with 54 fills columns 14 to
// 67.
void fill(ShellContext& ctx, uint16_t row, uint16_t first, uint16_t count, uint8_t character, uint8_t attribute) {
    for (uint16_t col = first; col < first + count; ++col) put_cell(ctx, character, row, col, attribute);
}

}  // namespace

void draw_backdrop(ShellContext& ctx) {
    const ScreenScheme& s = ctx.screen.scheme;
    if (colour(ctx)) {
        // `scroll_up` is passed no attribute, so the window's corner cell gets `attr_band` first;
        // keep the two calls in this order.
        put_cell(ctx, ' ', 1, 1, s.attr_band);
        scroll_up(ctx, 0, 1, 1, 13, 80);
    } else {
        for (uint16_t row = 1; row <= 13; ++row) fill(ctx, row, 1, 80, dark_shade, s.attr_band_mono);
    }
    // Foreground from the band, background from the normal text, top bit dropped: band 0x1E with
    // normal 0x4F gives 0x4E.
    const uint8_t line_attr = uint8_t((s.attr_band & 0x0F) | (s.attr_normal & 0x70));
    for (uint16_t row = 14; row <= 21; ++row) fill(ctx, row, 1, 80, horizontal_line, line_attr);
    fill(ctx, 22, 1, 80, ' ', line_attr);
    // Comes after the fills because it overwrites columns 28 to 52 of the line on row 21.
    if (ctx.shell.backdrop_title_shown == 1) put_text(ctx, " VORALIN GRAPHICS SYSTEM ", 21, 28, line_attr);
}

void show_title_screen(ShellContext& ctx) {
    const ScreenScheme& s = ctx.screen.scheme;
    const uint8_t attr = s.attr_normal;
    const uint8_t box_attr = colour(ctx) ? 0x09 : attr;  // bright blue on black
    // Cleared for this one call, so that the band title stays off the title screen even when it is
    // shown again.
    ctx.shell.backdrop_title_shown = 0;
    draw_backdrop(ctx);
    ctx.shell.backdrop_title_shown = 1;
    // The window cleared below, rows 8 to 15 and columns 22 to 59, leaves a frame one row high and
    // eight columns wide.
    for (uint16_t row = 7; row <= 16; ++row) fill(ctx, row, 14, 54, full_block, box_attr);
    put_cell(ctx, ' ', 8, 22, attr);
    scroll_up(ctx, 0, 8, 22, 15, 59);
    put_text(ctx, "VORALIN GRAPHICS SYSTEM", 9, 30, attr);
    put_text(ctx, "     Version 1.20     ", 10, 30, attr);
    put_text(ctx, "Presentation graphics system", 12, 28, attr);
    put_text(ctx, "Charts, graphs, layouts", 13, 29, attr);
    put_text(ctx, "and art from one program menu", 14, 28, attr);
}

}  // namespace vrx
