// Where F1's help is (one hex digit per menu level, or a help code) and how
// deep the menus stand: the menus' state, which the floors above change
// only through these. A message, page or question that has help of its own
// sets it for as long as it shows with a ScopedHelpLocation, which gives
// the place before back at its end however the scope is left.
#pragma once

#include <cstdint>

#include "lib/dialogs/dialogs_context.h"

namespace vrx {

inline void set_help_location(DialogsContext& ctx, uint16_t location) { ctx.menu.help_location = location; }

// Where a program's own menu stands: 0 its first menu bar.
inline void set_menu_depth(DialogsContext& ctx, uint16_t depth) { ctx.menu.menu_depth = depth; }

// The next full-mode menu bar counts as a new level, never as the menu
// left last come back to.
inline void forget_menu_prompt(DialogsContext& ctx) { ctx.menu.last_menu_prompt.clear(); }

class ScopedHelpLocation {
public:
    // Keeps the place as it is until set.
    explicit ScopedHelpLocation(DialogsContext& ctx) : ctx_(ctx), saved_(ctx.menu.help_location) {}
    ScopedHelpLocation(DialogsContext& ctx, uint16_t location) : ScopedHelpLocation(ctx) { set(location); }
    ScopedHelpLocation(const ScopedHelpLocation&) = delete;
    ScopedHelpLocation& operator=(const ScopedHelpLocation&) = delete;
    ~ScopedHelpLocation() { ctx_.menu.help_location = saved_; }

    void set(uint16_t location) { ctx_.menu.help_location = location; }

private:
    DialogsContext& ctx_;
    const uint16_t saved_;
};

}  // namespace vrx
