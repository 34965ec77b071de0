// Context help on F1, and the reading of the autohelp lines that
// full-mode menus show (lib/dialogs/autohelp.h).
//
// Both read their texts from the help and autohelp tables of the current
// overlay file (current_overlay_file in the system directory), at the table
// positions of the overlay file loaded last. Help pages are P = message_row
// - 3 lines; a longer text is paged with PgUp and PgDn.
#pragma once

#include <cstdint>

#include "lib/files/file_block.h"

namespace vrx {

struct FormsContext;

// The help page of help_location; screen, cursor and help_location are
// left as they were. With help_enabled 0, only the error buzz.
void show_help(FormsContext& ctx);

// Lines first to last of the text at position (N lines in all) in a box
// that ends above message_row; lines beyond N stay blank.
void draw_help_page(FormsContext& ctx, uint32_t position, uint16_t line_count, uint16_t first, uint16_t last,
                    FileBlock& file);

// Stores copies of the autohelp lines of a menu location in the help
// state; true only when every one was read and stored.
bool read_autohelp_lines(FormsContext& ctx, uint16_t location);

}  // namespace vrx
