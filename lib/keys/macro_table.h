// The macro table as a whole: emptying it, counting and finding its
// entries. The entries themselves are declared in keyboard_state.h.
#pragma once

#include <cstdint>

namespace vrx {

struct Context;

// Sets all 18 keys to 0 and frees every macro string; playback of a
// string that is freed here stops.
void clear_macro_table(Context& ctx);

// The used entries: those in front of the first free one.
int macro_table_count(const Context& ctx);

}  // namespace vrx
