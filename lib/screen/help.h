// Context help on F1 and the one-line autohelp of full-mode menus.
//
// Both read their texts from the help and autohelp tables of the current
// overlay file (current_overlay_file in the system directory), at the table
// positions of the overlay file loaded last. Help pages are P = message_row
// - 3 lines; a longer text is paged with PgUp and PgDn.
#pragma once

#include <cstdint>

#include "lib/files/file_block.h"

namespace vrx {

struct Context;

// The help page of help_location; screen, cursor and help_location are
// left as they were. With help_enabled 0, only the error buzz.
void show_help(Context& ctx);

// Lines first to last of the text at position (N lines in all) in a box
// that ends above message_row; lines beyond N stay blank.
void draw_help_page(Context& ctx, uint32_t position, uint16_t line_count, uint16_t first, uint16_t last,
                    FileBlock& file);

// Autohelp, each only while autohelp_enabled is set: the lines of a menu
// location, the line of item i (0-based) on the message row as one bar, and
// the lines dropped when the menu is left.
void load_autohelp(Context& ctx, uint16_t location);
void show_autohelp_line(Context& ctx, int item);
void clear_autohelp(Context& ctx);

// Description line n on the message row, written like an autohelp line:
// n below 0x100 one of the built-in texts ("", "01", "02"), else entry
// n - 0x100 of program_description_table (empty while there is none).
void show_description_line(Context& ctx, uint16_t n);

}  // namespace vrx
