// Emptying and counting the macro table.
#include "lib/keys/macro_table.h"

#include "lib/core/context.h"

namespace vrx {

void clear_macro_table(Context& ctx) {
    KeyboardState& keys = ctx.keys;
    // The playing string is about to be freed: nothing may read it after.
    keys.playback_pointer = machine::FarPtr{};
    for (MacroEntry& entry : keys.macro_table) {
        if (!entry.string.is_null()) ctx.machine.heap.free(entry.string);
        entry = MacroEntry{};
    }
}

int macro_table_count(const Context& ctx) {
    int n = 0;
    while (n < macro_table_size && ctx.keys.macro_table[n].key != 0) ++n;
    return n;
}

}  // namespace vrx
