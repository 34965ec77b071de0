// The one-line autohelp of full-mode menus and the description lines, on
// the message row. The lines are read from the current overlay file through
// the context's read_autohelp_lines seam.
#pragma once

#include <cstdint>

namespace vrx {

struct DialogsContext;

// Autohelp, each only while autohelp_enabled is set: the lines of a menu
// location, the line of item i (0-based) on the message row as one bar, and
// the lines dropped when the menu is left.
void load_autohelp(DialogsContext& ctx, uint16_t location);
void show_autohelp_line(DialogsContext& ctx, int item);
void clear_autohelp(DialogsContext& ctx);

// Description line n on the message row, written like an autohelp line:
// n below 0x100 one of the built-in texts ("", "01", "02"), else entry
// n - 0x100 of program_description_table (empty while there is none).
void show_description_line(DialogsContext& ctx, uint16_t n);

}  // namespace vrx
