// Show: the chart on the whole text screen, each part in the colour of its
// palette entry in the chart's palette (or the active one), the body at
// its tab positions; the screen as it was comes back on a key.
#include <algorithm>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/palette/palette.h"
#include "lib/screen/screen.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"

namespace vrx {

namespace {

constexpr uint16_t screen_save_bytes = 4000;
constexpr uint16_t width = 80, margin = 2, text_room = width - 2 * margin + 2;
constexpr uint16_t header_row = 2, subheader_row = 4, first_body_row = 6, last_body_row = 20;
constexpr uint16_t first_footnote_row = 22, hint_row = 25;
constexpr int body_rows = last_body_row - first_body_row + 1;
constexpr uint8_t colour_mask = 0x0F, attribute_for_black = 0x07, attribute_hint = 0x07;

// The text attribute of a palette entry: its colour number as the
// foreground on black (black itself would not show, so it is white).
uint8_t attribute_of(Context& ctx, uint16_t entry) {
    const uint8_t colour = uint8_t(ctx.palette.active_palette[entry & colour_mask] & colour_mask);
    return colour == 0 ? attribute_for_black : colour;
}

std::string fitted(std::string text) { return text.size() > text_room ? text.substr(0, text_room) : text; }

void put_centred(Context& ctx, const std::string& text, uint16_t row, uint8_t attribute) {
    const std::string shown = fitted(text);
    put_text(ctx, shown, row, uint16_t(1 + (width - shown.size()) / 2), attribute);
}

void draw_chart(Context& ctx, const WordChart& chart, int first_line) {
    clear_screen(ctx);
    put_centred(ctx, chart.header, header_row, attribute_of(ctx, chart.colours.header));
    put_centred(ctx, chart.subheader, subheader_row, attribute_of(ctx, chart.colours.subheader));
    for (int k = 0; k < body_rows && first_line + k < int(chart.body.size()); ++k) {
        const ChartLine& line = chart.body[size_t(first_line + k)];
        put_text(ctx, fitted(lay_out_line(line, chart.tab_positions)), uint16_t(first_body_row + k), margin,
                 attribute_of(ctx, line.colour));
    }
    for (size_t k = 0; k < chart.footnotes.size(); ++k)
        put_text(ctx, fitted(chart.footnotes[k]), uint16_t(first_footnote_row + k), margin,
                 attribute_of(ctx, chart.colours.footnote));
    const bool more = int(chart.body.size()) > body_rows;
    put_text(ctx, more ? "PgDn/PgUp: more of the body   any other key: back" : "Press any key to go back",
             hint_row, margin, attribute_hint);
}

}  // namespace

void show_word_chart(Context& ctx, const WordChart& chart) {
    const machine::FarPtr saved = alloc_or_warn(ctx, screen_save_bytes);
    if (saved.is_null()) return;
    save_screen(ctx, saved);
    begin_palette_job(ctx, 0, chart.palette);
    set_cursor_type(ctx, 0);
    const int last_first = int(chart.body.size()) > body_rows ? int(chart.body.size()) - body_rows : 0;
    int first_line = 0;
    for (;;) {
        draw_chart(ctx, chart, first_line);
        const uint16_t key = get_key(ctx);
        if (key == key::page_down && first_line < last_first) first_line = std::min(first_line + body_rows, last_first);
        else if (key == key::page_up && first_line > 0) first_line = std::max(first_line - body_rows, 0);
        else if (key != key::page_down && key != key::page_up) break;
    }
    end_palette_job(ctx, 0);
    restore_screen(ctx, saved);
    ctx.machine.heap.free(saved);
}

}  // namespace vrx
