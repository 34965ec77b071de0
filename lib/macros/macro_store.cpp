// Storing a macro into the macro table.
#include "lib/macros/macro_store.h"

#include "lib/forms/forms_context.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/macro_table.h"

namespace vrx {

namespace {

// Index of the entry to write, or -1 when all are held by other keys. With m and x in entries 0
// and 1, x gives 1 and a new key 2.
int entry_for(const KeyboardState& keys, uint16_t key) {
    for (int i = 0; i < macro_table_size; ++i)
        if (keys.macro_table[i].key == 0 || keys.macro_table[i].key == key) return i;
    return -1;
}

}  // namespace

bool reserved_macro_key(uint16_t key) {
    return key == key::f1 || key == key::f10 || key == key::ctrl_f10 || key == key::alt_f10;
}

StoreResult store_macro(FormsContext& ctx, uint16_t key, std::span<const uint16_t> codes) {
    const int index = entry_for(ctx.keys, key);
    if (index < 0) return StoreResult::table_full;
    size_t count = 0;
    while (count < codes.size() && codes[count] != 0) ++count;
    // Two bytes a code and two for the ending 0: codes 1 and 2 take 6 bytes.
    machine::FarPtr block = alloc_or_warn(ctx, uint32_t(2 * (count + 1)));
    if (block.is_null()) return StoreResult::no_memory;
    for (size_t i = 0; i <= count; ++i)
        ctx.machine.memory.write16(block.plus(uint16_t(2 * i)), i < count ? codes[i] : 0);
    // Comes last, so a failed allocation has not touched the entry and the table never points to a
    // half-written string.
    set_macro_entry(ctx, index, key, block);
    return StoreResult::stored;
}

}  // namespace vrx
