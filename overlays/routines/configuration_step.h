// The start-up configuration step, entry 11 of the system overlay file:
// gives the setup lines their meaning (which line holds what:
// lib/core/setup_lines.h).
//
// Beside setup.$ in the system directory: devices.$ (120 lines), fonts.$
// (20 lines, each a font file name or empty), lum.ct, qta_vdi.dd and the
// chosen drivers. Every other line is handed on unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "lib/core/far_memory.h"

namespace vrx {

struct Context;

// The step itself: fills the shell state from the lines, finds the device
// drivers, reads the device list, the font list and the colour table, and
// reports what is missing by message number. Negative only when the
// program names cannot be stored.
int16_t configuration_step(Context& ctx, LineArray lines);

// A directory line as the file layer keeps it: with its final backslash
// ("c:\data" gives "c:\data\"; "" and "c:" stay as they are).
std::string directory_with_backslash(std::string text);

}  // namespace vrx
