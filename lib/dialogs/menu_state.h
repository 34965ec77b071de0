// The menu context: the help location that menus build one digit per
// level, the menu depth, and the state of the menu bar in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory.h"

namespace vrx {

// The menu bar in use, published for code that runs while it is open
// (key hooks, help).
struct ActiveMenu {
    std::string prompt;
    int16_t count = 0;
    int16_t current = 0;  // 1-based
    std::vector<std::string> items;
};

struct MenuState {
    uint16_t help_location = 0;  // four hex digits, one per menu level
    uint8_t menu_depth = 0;      // level of the next full-mode menu; wraps at 256
    std::string last_menu_prompt;  // first 20 characters of the last full-mode prompt left
    uint16_t menu_full_redraw = 0; // non-zero: every item is redrawn on every move
    // A far routine (key) -> signed result that receives the keys a
    // full-mode menu bar does not understand; null when none is set.
    machine::FarPtr edit_key_hook;
    ActiveMenu active_menu;
    int16_t last_drawn_item = -1;  // 0-based item highlighted at the last draw; -1 = draw all
};

}  // namespace vrx
