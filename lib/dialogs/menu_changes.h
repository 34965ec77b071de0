// The menus' and help's state that the floors above change: autohelp on
// or off, the help screen buffer, the autohelp lines read for a menu, and
// a menu drawn by a floor above in the menus' own way. They change it only
// through these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/dialogs/dialogs_context.h"

namespace vrx {

// 1: full-mode menus show their autohelp lines.
inline void set_autohelp_enabled(DialogsContext& ctx, uint16_t enabled) { ctx.help.autohelp_enabled = enabled; }

// Where help saves the screen it covers (start-up takes it).
inline void set_help_screen_buffer(DialogsContext& ctx, machine::FarPtr buffer) {
    ctx.help.help_screen_buffer = buffer;
}

// Line i of the menu's autohelp, a copy the menus own and free.
inline void set_autohelp_line(DialogsContext& ctx, size_t i, machine::FarPtr line) { ctx.help.autohelp_lines[i] = line; }

// A menu bar that a floor above draws itself, with draw_menu_items: for the
// scope no autohelp shows, every item is drawn afresh and none counts as
// drawn; at its end autohelp and the redrawing are as they were, and again
// no item counts as drawn.
class ScopedOwnMenu {
public:
    explicit ScopedOwnMenu(DialogsContext& ctx)
        : ctx_(ctx), saved_autohelp_(ctx.help.autohelp_enabled), saved_full_redraw_(ctx.menu.menu_full_redraw) {
        ctx.help.autohelp_enabled = 0;
        ctx.menu.menu_full_redraw = 1;
        ctx.menu.last_drawn_item = -1;
    }
    ScopedOwnMenu(const ScopedOwnMenu&) = delete;
    ScopedOwnMenu& operator=(const ScopedOwnMenu&) = delete;
    ~ScopedOwnMenu() {
        ctx_.help.autohelp_enabled = saved_autohelp_;
        ctx_.menu.menu_full_redraw = saved_full_redraw_;
        ctx_.menu.last_drawn_item = -1;
    }

private:
    DialogsContext& ctx_;
    const uint16_t saved_autohelp_;
    const decltype(MenuState::menu_full_redraw) saved_full_redraw_;
};

}  // namespace vrx
