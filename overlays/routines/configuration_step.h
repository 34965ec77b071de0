// The start-up configuration step, entry 11 of the system overlay file:
// gives the setup lines their meaning. Which line holds what:
//
//   1        system directory (empty: the current directory)
//   9        data directory (written by the installer)
//   15 20 40 50 60 70   device numbers: display, printer, plotter, input,
//            special, modem (entries of the device list; below 1 or 99:
//            none)
//   21       printer port: 1 to 3 LPT1 to LPT3, 4 COM1, 5 COM2 (empty: LPT1)
//   22 to 25 serial line: baud rate choice 1 (110) to 8 (9600), parity
//            1 none 2 odd 3 even, data bits choice 1 (5) to 4 (8), stop
//            bits choice 1 or 2 (empty: 9600, none, 8, 1)
//   30       file lists at prompts: 1 no, 2 yes (empty: no)
//   31       the directory key in file lists: 1 no, 2 yes (empty: yes)
//   32       autohelp on menus: 1 no, 2 yes (empty: no)
//   33       menus kept resident in memory: 1 no, 2 yes (empty: no)
//   81 to 89 names of programs 1 to 9 (81 to 88 written by the installer;
//            an empty 89 gives "Exit")
//   93, 94   default palette file and default macro file (empty: none)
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
