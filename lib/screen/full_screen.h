// Whole-screen saves for full-screen displays, so that the macro recording
// indicator survives them.
#pragma once

#include "platform/memory.h"

namespace vrx {

struct ScreenContext;

inline constexpr int recording_indicator_column = 72;

void save_full_screen(ScreenContext& ctx, machine::FarPtr buffer);
// The screen back, then "AUTOMACRO" (while a recording runs) or nine blanks
// at column 72 of the status row.
void restore_full_screen(ScreenContext& ctx, machine::FarPtr buffer);
void draw_recording_indicator(ScreenContext& ctx);

}  // namespace vrx
