// Drawing the macro editor's screen.
#include "lib/macros/macro_editor_screen.h"

#include <string>

#include "lib/forms/forms_context.h"
#include "lib/keys/key_names.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

// Paints the macro list from the current macro table, keeping nothing between calls. The frame
// goes first and is followed by one row for each used table entry and by the key line. A row is a
// key name left of the divider and the names of its codes right of it, coloured by key_colour.
// Rows are tied to table positions, so after a removal the list is right again once it is drawn
// anew.
constexpr uint16_t box_bottom = 22, divider_column = 9, last_inside_column = 79;

constexpr uint8_t double_line = 0xCD, double_vertical = 0xBA, single_vertical = 0xB3;

struct Joint {
    uint16_t row, column;
    uint8_t character;
};
constexpr Joint joints[] = {
    {1, 1, 0xC9},  {1, 80, 0xBB}, {box_bottom, 1, 0xC8}, {box_bottom, 80, 0xBC}, {3, 1, 0xCC},
    {3, 80, 0xB9}, {1, 9, 0xD1},  {3, 9, 0xD8},          {box_bottom, 9, 0xCF},
};

void draw_frame(FormsContext& ctx, uint8_t panel) {
    put_cell(ctx, ' ', 1, 1, panel);
    scroll_up(ctx, 0, 1, 1, box_bottom, 80);
    // The title's blanks run across column 9, so the divider has to be drawn after it.
    put_text(ctx, "  Key                                Macro String", 2, 2, panel);
    for (uint16_t row : {uint16_t(1), uint16_t(3), box_bottom})
        for (uint16_t column = 2; column <= last_inside_column; ++column) put_cell(ctx, double_line, row, column, panel);
    for (uint16_t row = 2; row < box_bottom; ++row) {
        put_cell(ctx, double_vertical, row, 1, panel);
        put_cell(ctx, double_vertical, row, 80, panel);
        put_cell(ctx, single_vertical, row, divider_column, panel);
    }
    // Joints go last because the loops above leave plain line characters where lines meet, as at
    // 3,9.
    for (const Joint& j : joints) put_cell(ctx, j.character, j.row, j.column, panel);
}

// The names of a string's codes one after another. A file may hold codes
// wider than a typed macro can be; such a row ends at the frame.
void draw_codes(FormsContext& ctx, machine::FarPtr string, uint16_t row) {
    uint16_t column = macro_codes_column;
    for (uint16_t i = 0; !string.is_null(); ++i) {
        // Codes are 16-bit words ended by a zero word, so code 2 is at offset 4.
        const uint16_t code = ctx.machine.memory.read16(string.plus(uint16_t(2 * i)));
        if (code == 0) break;
        const std::string name = key_name(code);
        // The sum is the column behind the name and may be 80 at most: one letter at column 79
        // fits, a four-character name there gives 83 and ends the row.
        if (column + name.size() > last_inside_column + 1u) break;
        column = put_text(ctx, name, row, column, key_colour(ctx, code));
    }
}

void draw_key_line(FormsContext& ctx) {
    const ScreenScheme& s = ctx.screen.scheme;
    clear_row(ctx, s.menu_row);
    put_text(ctx, "F3=Define F4=Remove", s.menu_row, 17, s.attr_normal);
    put_text(ctx, "F8=Clear        F10=Done", s.menu_row, 57, s.attr_normal);
}

}  // namespace

uint8_t key_colour(FormsContext& ctx, uint16_t code) {
    const ScreenScheme& s = ctx.screen.scheme;
    return (code & 0xFF) >= 32 ? s.attr_panel : s.attr_band;
}

void draw_macro_editor(FormsContext& ctx) {
    draw_frame(ctx, ctx.screen.scheme.attr_panel);
    for (size_t i = 0; i < ctx.keys.macro_table.size(); ++i) {
        const MacroEntry& entry = ctx.keys.macro_table[i];
        // Key 0 marks an unused entry, whose row stays blank.
        if (entry.key == 0) continue;
        const uint16_t row = uint16_t(macro_list_first_row + i);
        put_text(ctx, key_name(entry.key), row, macro_key_column, key_colour(ctx, entry.key));
        draw_codes(ctx, entry.string, row);
    }
    draw_key_line(ctx);
}

}  // namespace vrx
