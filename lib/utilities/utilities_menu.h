// The Utilities menu of the System program: Files (a kind of file, its
// list, and the commands on the marked entries), Macros and Palettes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vrx {

struct Context;

// Runs until F10 or ESC.
void utilities_menu(Context& ctx);
// Asks for the kind of file and runs one Files command for it.
void choose_file_type(Context& ctx);
// The list of the files matching pattern (empty: every file of the
// system's own kinds) and the "Files: " menu under it, until F10 or ESC.
void files_command(Context& ctx, std::string_view pattern);

// A plain menu bar that also hands back the keys that scroll and mark the
// list beneath it (F7, F8, Up, Down, PgUp, PgDn, Home, End), with ESC,
// F10 and Enter; a first letter selects its item and gives Enter.
uint16_t files_menu(Context& ctx, uint16_t row, uint16_t column, std::string_view prompt, int16_t& selection,
                    std::span<const std::string> items);

// The "Macros: " menu: Activate, Create, Deactivate, Edit, Printout and
// Remove, each on a macro file whose name it asks for; Create and Edit
// open the macro editor.
void macros_menu(Context& ctx);

// The Palettes menu of the Utilities: Activate, Create, Deactivate, Edit,
// Printout and Remove, until F10 or ESC.
void palettes_menu(Context& ctx);

}  // namespace vrx
