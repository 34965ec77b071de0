// select_option: the programs' way to let the user pick another program.
#pragma once

#include <cstdint>

namespace vrx {

struct OverlaysContext;

// "Select option: " over the nine program names (plain mode); the chosen
// number, or 0 after ESC.
int16_t select_option(OverlaysContext& ctx);

}  // namespace vrx
