// A menu whose items each run a choice of their own, such as the Palettes
// menu and the Projects program.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vrx {

struct Context;

using MenuChoice = void (*)(Context&);

// The prompt rows cleared, then the menu bar on the menu row until ESC or
// F10, each item chosen running its choice (choices[k] for item k + 1), and
// the prompt rows cleared again. The selection holds the current item on
// entry and the last one chosen on return.
void run_choice_menu(Context& ctx, std::string_view prompt, int16_t& selection, std::span<const std::string> items,
                     std::span<const MenuChoice> choices);

}  // namespace vrx
