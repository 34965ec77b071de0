// Drawing a menu bar's items: the layout over one or two rows and the
// partial redraw that rewrites only the items whose look changed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vrx {

struct DialogsContext;

struct MenuLayout {
    uint16_t row = 24;
    uint16_t items_column = 1;  // column behind the prompt
    bool two_rows = false;      // the estimate passes column 78
};

MenuLayout menu_layout(uint16_t row, uint16_t column, size_t prompt_length, std::span<const std::string> items);

// Draws the items with cur (0-based) highlighted. Unless menu_full_redraw
// is set, item cur is drawn when it is not the last drawn item and the
// others only when the last drawn item is -1 or themselves, so a move
// rewrites exactly two items. Then cur is the last drawn item and its
// autohelp line is shown.
void draw_menu_items(DialogsContext& ctx, const MenuLayout& layout, std::span<const std::string> items, int cur);

}  // namespace vrx
