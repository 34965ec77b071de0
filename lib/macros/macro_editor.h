// The macro editor: the macros of one macro file on a full screen, where
// the user defines a macro by typing its keys (F3), removes one (F4),
// clears them all (F8) and saves the file (F10). While it runs the edited
// file is the active macro file, so the save writes to it; afterwards the
// file that was active before is loaded again.
//
// Every key is read from the keyboard itself: macro keys are taken as
// typed, not played, and F1 is a key like any other.
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx {

struct FormsContext;

inline constexpr uint16_t macro_editor_create = 1;  // any other mode edits the named file
inline constexpr uint16_t macro_editor_edit = 2;

// Create: the table starts from the template (empty when the template
// name is empty or the template cannot be loaded). Edit: from the named
// file; a file that does not load ends the editor before it opens.
void edit_macro_file(FormsContext& ctx, std::string_view name, std::string_view template_name, uint16_t mode);

}  // namespace vrx
