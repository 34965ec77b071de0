// The macro editor's F3 and F4: defining a macro by typing its keys, and
// removing one. Both read keys from the keyboard itself and work on the
// macro table only; the file is written when the editor is left with F10.
#pragma once

#include <cstdint>

namespace vrx {

struct FormsContext;

// Asks for the key, then takes the keys of its macro until Alt-F10 (store)
// or ESC (drop); Shift-F10 takes back the last key. At most 52 codes, and
// none is added once the names shown are 52 characters wide. Ends with
// the prompt rows cleared and the cursor hidden.
void editor_define_macro(FormsContext& ctx);

// Asks for the key and removes its macro; the macros behind it move up.
void editor_remove_macro(FormsContext& ctx);

}  // namespace vrx
