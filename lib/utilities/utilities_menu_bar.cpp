// The menu bar of the Files command: a plain menu bar that lets the list
// under it be scrolled and marked while it stays on its row.
#include <cctype>

#include "lib/utilities/utilities_context.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/menu_draw.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/dialogs/menu_changes.h"

namespace vrx {

namespace {

// Runs a one-line menu that keeps the moves along the bar to itself and returns the keys meant for
// its caller. files_menu draws the items, reads a key and tests it here first; a key not handed
// back moves the highlight, picks an item by first letter or sounds the buzzer. The caller gets
// the key as the result and the item through selection.
bool is_handed_back(uint16_t key) {
    switch (key) {
    case key::esc:
    case key::f10:
    case key::enter:
    case key::f7:
    case key::f8:
    case key::up:
    case key::down:
    case key::page_up:
    case key::page_down:
    case key::end:
    case key::home:
        return true;
    default:
        return false;
    }
}

// Compares the key's low byte with each item's first letter, ignoring case, and gives the
// zero-based index of the first match or -1. A key whose low byte is zero carries no character and
// matches nothing.
int first_letter_item(std::span<const std::string> items, uint16_t key) {
    const uint8_t low = uint8_t(key);
    if (low == 0) return -1;
    for (size_t j = 0; j < items.size(); ++j)
        if (!items[j].empty() && std::tolower(uint8_t(items[j][0])) == std::tolower(low)) return int(j);
    return -1;
}

}  // namespace

uint16_t files_menu(Context& ctx, uint16_t row, uint16_t column, std::string_view prompt, int16_t& selection,
                    std::span<const std::string> items) {
    const ScopedOwnMenu own(ctx);

    const MenuLayout layout = menu_layout(row, column, prompt.size(), items);
    clear_row(ctx, row);
    if (layout.two_rows) clear_row(ctx, uint16_t(row + 1));
    put_text(ctx, prompt, row, column, ctx.screen.scheme.attr_prompt);

    const int n = int(items.size());
    // selection counts from 1 and cur from 0; a value outside the items starts the bar on the
    // first one.
    int cur = (selection >= 1 && selection <= n) ? selection - 1 : 0;
    uint16_t result = 0;
    for (;;) {
        draw_menu_items(ctx, layout, items, cur);
        const uint16_t key = get_key(ctx);
        if (is_handed_back(key)) {
            result = key;
            break;
        }
        // Moves wrap at both ends: with six items, Left from index 0 goes to 5.
        if (key == '-' || key == key::left || key == key::backspace) {
            cur = cur == 0 ? n - 1 : cur - 1;
        } else if (key == '+' || key == key::right || key == ' ') {
            cur = cur == n - 1 ? 0 : cur + 1;
        } else if (int j = first_letter_item(items, key); j >= 0) {
            cur = j;
            // The loop is left without reaching its own draw, so the new highlight is drawn here.
            draw_menu_items(ctx, layout, items, cur);
            result = key::enter;
            break;
        } else {
            error_buzz(ctx);
        }
    }
    // Stored on every exit, ESC and F10 included, so the highlight's last place is kept even when
    // nothing was chosen.
    selection = int16_t(cur + 1);
    return result;
}

}  // namespace vrx
