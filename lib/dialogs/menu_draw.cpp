// Laying out and drawing menu bar items.
#include "lib/dialogs/menu_draw.h"

#include "lib/dialogs/dialogs_context.h"
#include "lib/dialogs/autohelp.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {
constexpr int last_item_column = 78;  // an item may not pass this column
}  // namespace

MenuLayout menu_layout(uint16_t row, uint16_t column, size_t prompt_length, std::span<const std::string> items) {
    MenuLayout layout;
    layout.row = row;
    layout.items_column = uint16_t(column + prompt_length);
    size_t total = 0;
    // An empty name still adds 1 here, so this is an estimate. With items from column 11, the
    // names Words, Graphs, Art, three empty, Layout and System add 34, and 45 stays on one row.
    for (const std::string& item : items) total += item.size() + 1;
    layout.two_rows = layout.items_column + total > last_item_column;
    return layout;
}

void draw_menu_items(DialogsContext& ctx, const MenuLayout& layout, std::span<const std::string> items, int cur) {
    MenuState& menu = ctx.menu;
    const ScreenScheme& s = ctx.screen.scheme;
    uint16_t row = layout.row;
    uint16_t col = layout.items_column;
    for (int i = 0; i < int(items.size()); ++i) {
        const std::string& item = items[i];
        if (item.empty()) continue;  // keeps its number, takes no room
        // With last_drawn_item 0 and cur 1, item 1 passes as the new highlight and item 0 as the
        // old one; the others keep their cells.
        bool drawn_now = menu.menu_full_redraw != 0 ||
                         (i == cur ? menu.last_drawn_item != cur
                                   : (menu.last_drawn_item == -1 || menu.last_drawn_item == i));
        if (col + item.size() > last_item_column) {
            col = layout.items_column;
            ++row;
        }
        if (drawn_now)
            put_text(ctx, " " + item + " ", row, col, i == cur ? s.attr_highlight : s.attr_normal);
        // The column moves on even for an item that was not rewritten, or the later ones would
        // land in the wrong place. The 2 covers the blanks on both sides.
        col = uint16_t(col + item.size() + 2);
    }
    menu.last_drawn_item = int16_t(cur);
    show_autohelp_line(ctx, cur);
}

}  // namespace vrx
