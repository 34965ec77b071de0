// The menu bar loop in its two modes.
//
// help_location keeps one hex digit per menu level: a full-mode menu on
// level d keeps the digits of the levels above it and puts its current item
// in digit d. Leaving with Enter makes the next menu one level deeper; ESC
// or F10 one level shallower. Opening the same menu again (its prompt is
// the last one left) does not go deeper, so returning from a sub-menu to
// its parent keeps the parent's level.
#include "lib/dialogs/menu_bar.h"

#include <array>

#include "lib/dialogs/dialogs_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/autohelp.h"
#include "lib/dialogs/menu_draw.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr size_t prompt_memory = 20;  // characters of last_menu_prompt

struct Level {
    uint16_t mask, weight;
};
// Levels 0 to 3; a depth of 4 and above counts as level 0.
constexpr std::array<Level, 4> levels = {{{0x0000, 0x1000}, {0xF000, 0x0100}, {0xFF00, 0x0010}, {0xFFF0, 0x0001}}};

uint8_t lower_case(uint8_t c) { return (c >= 'A' && c <= 'Z') ? uint8_t(c - 'A' + 'a') : c; }

bool empty_at(std::span<const std::string> items, int i) { return items[size_t(i)].empty(); }

// The next (step 1) or previous (step -1) non-empty item, wrapping round;
// cur itself when no other item can be reached.
int step_item(std::span<const std::string> items, int cur, int step) {
    const int n = int(items.size());
    if (n == 0) return cur;
    int j = cur;
    for (int tries = 0; tries < n + 1; ++tries) {
        j += step;
        if (j >= n) j = 0;
        if (j < 0) j = n - 1;
        if (!empty_at(items, j)) return j;
    }
    return cur;
}

// The first item whose first letter is the key's; -1 when none is.
int first_letter_choice(std::span<const std::string> items, uint16_t key) {
    uint8_t c = lower_case(uint8_t(key));
    for (int j = 0; j < int(items.size()); ++j) {
        uint8_t d = items[size_t(j)].empty() ? 0 : lower_case(uint8_t(items[size_t(j)][0]));
        if (d != 0 && d == c) return j;
    }
    return -1;
}

// Calls edit_key_hook with the key; a failed call counts as handled with
// a redraw.
int16_t call_edit_key_hook(DialogsContext& ctx, uint16_t key) {
    const std::array<uint16_t, 1> args{key};
    machine::CallResult result = ctx.machine.processor.call(ctx.menu.edit_key_hook, args);
    return result.ok ? int16_t(result.value.ax) : 0;
}

class MenuRun {
public:
    MenuRun(DialogsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, int16_t& selection,
            std::span<const std::string> items, bool full)
        : ctx_(ctx), row_(row), column_(column), prompt_(prompt), selection_(selection), items_(items), full_(full) {}

    uint16_t run() {
        enter();
        uint16_t key = loop();
        leave(key);
        return key;
    }

private:
    void enter() {
        MenuState& menu = ctx_.menu;
        if (full_) {
            if (prompt_.substr(0, prompt_memory) == menu.last_menu_prompt && menu.menu_depth != 0) --menu.menu_depth;
            level_ = levels[menu.menu_depth < 4 ? menu.menu_depth : 0];
            load_autohelp(ctx_, uint16_t(menu.help_location & level_.mask));
        } else {
            saved_autohelp_ = ctx_.help.autohelp_enabled;
            ctx_.help.autohelp_enabled = 0;
        }
        menu.last_drawn_item = -1;
        cur_ = selection_ - 1;
        layout_ = menu_layout(row_, column_, prompt_.size(), items_);
        clear_rows_and_prompt();
        menu.active_menu.prompt = std::string(prompt_);
        menu.active_menu.count = int16_t(items_.size());
        menu.active_menu.current = int16_t(cur_ + 1);
        menu.active_menu.items.assign(items_.begin(), items_.end());
    }

    void clear_rows_and_prompt() {
        clear_row(ctx_, row_);
        if (layout_.two_rows) clear_row(ctx_, uint16_t(row_ + 1));
        put_text(ctx_, prompt_, row_, column_, ctx_.screen.scheme.attr_prompt);
    }

    void set_help_location(int item) {
        MenuState& menu = ctx_.menu;
        menu.help_location = uint16_t((menu.help_location & level_.mask) | level_.weight * (item + 1));
    }

    uint16_t loop() {
        MenuState& menu = ctx_.menu;
        for (;;) {
            if (full_) set_help_location(cur_);
            draw_menu_items(ctx_, layout_, items_, cur_);
            menu.active_menu.current = int16_t(cur_ + 1);
            uint16_t key = get_key(ctx_);
            switch (key) {
            case key::esc:
            case key::f10:
            case key::enter:
                selection_ = int16_t(cur_ + 1);
                return key;
            case key::up:
            case key::down:
                break;
            case '-':
            case key::left:
            case key::backspace:
                cur_ = step_item(items_, cur_, -1);
                break;
            case '+':
            case key::right:
            case ' ':
                cur_ = step_item(items_, cur_, +1);
                break;
            default:
                if (int j = first_letter_choice(items_, key); j >= 0) {
                    draw_menu_items(ctx_, layout_, items_, j);
                    if (full_) set_help_location(j);
                    selection_ = int16_t(j + 1);
                    return key::enter;
                }
                refused(key);
            }
        }
    }

    void refused(uint16_t key) {
        MenuState& menu = ctx_.menu;
        if (!full_ || menu.edit_key_hook.is_null()) {
            error_buzz(ctx_);
            return;
        }
        menu.last_drawn_item = -1;
        if (call_edit_key_hook(ctx_, key) < 0) {
            menu.last_drawn_item = int16_t(cur_);
        } else {
            clear_rows_and_prompt();
        }
    }

    void leave(uint16_t key) {
        MenuState& menu = ctx_.menu;
        if (full_) {
            menu.menu_depth = uint8_t(key == key::enter ? menu.menu_depth + 1 : menu.menu_depth - 1);
            menu.last_menu_prompt = std::string(prompt_.substr(0, prompt_memory));
            clear_autohelp(ctx_);
        } else {
            ctx_.help.autohelp_enabled = saved_autohelp_;
        }
        menu.active_menu.current = selection_;
        menu.last_drawn_item = -1;
    }

    DialogsContext& ctx_;
    uint16_t row_, column_;
    std::string_view prompt_;
    int16_t& selection_;
    std::span<const std::string> items_;
    bool full_;
    Level level_{};
    uint16_t saved_autohelp_ = 0;
    int cur_ = 0;
    MenuLayout layout_;
};

}  // namespace

uint16_t menu_bar(DialogsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, int16_t& selection,
                  std::span<const std::string> items) {
    return MenuRun(ctx, row, column, prompt, selection, items, true).run();
}

uint16_t menu_bar_plain(DialogsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt,
                        int16_t& selection, std::span<const std::string> items) {
    return MenuRun(ctx, row, column, prompt, selection, items, false).run();
}

}  // namespace vrx
