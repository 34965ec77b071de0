// The operations behind the choices of the Macros menu, each from the
// point where the file name has been asked for: activating, deactivating,
// checking a new file's name, removing a file with its backup and image,
// and printing a file's macros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vrx {

struct FormsContext;

// "Loading file ...", the load, and the status line redrawn with the new
// macro file.
void activate_macro_file(FormsContext& ctx, std::string_view name);

// Empties the table and leaves no macro file active; message 34 "No macro
// file active" when there is none.
void deactivate_macro_file(FormsContext& ctx);

// The checks before a new macro file is created: 1 when the name is valid
// and either names no macro file yet or the user agreed to overwrite it;
// 0 otherwise (the reason has been told).
int confirm_new_macro_file(FormsContext& ctx, std::string_view name);

// Asks "Are you sure? " and deletes, in the data directory, the files of
// that name with the type's extension, its backup extension and "cgm",
// each only if it is there. type is a forced code such as "=mac" or "=pal".
// 1 when the user agreed.
int remove_typed_files_named(FormsContext& ctx, std::string_view name, std::string_view type);

// The printout of the macro table as it stands, headed with base_name:
// from the three blank lines to the closing form feed, lines ended by a
// line feed alone.
std::string macro_listing(FormsContext& ctx, std::string_view base_name);

// Loads the named macro file, sends its listing to channel (already
// opened) and puts back the macro file that was active before, or an
// empty table when none was. Nothing is printed for a file that does not
// load. The text goes as the Utilities' printer output sends it: a CR
// before every LF, and a break (ESC, Ctrl-Break) ends it with a form feed
// and sets output_abort, after which nothing more goes. 1 when the file
// loaded.
int print_macro_listing(FormsContext& ctx, std::string_view name, std::string_view base_name, uint16_t channel);

// Makes previous the active macro file again (by loading it), or leaves
// an empty table with no file active when previous is empty.
void restore_macro_file(FormsContext& ctx, const std::string& previous);

}  // namespace vrx
