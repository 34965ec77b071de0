// Emptying and counting the macro table.
#include "lib/keys/macro_table.h"

#include "lib/keys/keys_context.h"
#include "lib/keys/key_names.h"

#include <span>
#include <utility>

namespace vrx {

void clear_macro_table(KeysContext& ctx) {
    KeyboardState& keys = ctx.keys;
    // The playing string is about to be freed: nothing may read it after.
    keys.playback_pointer = machine::FarPtr{};
    for (MacroEntry& entry : keys.macro_table) {
        if (!entry.string.is_null()) ctx.machine.heap.free(entry.string);
        // Key 0 with a null string is the free state, so a second call finds nothing to free.
        entry = MacroEntry{};
    }
}

void set_macro_entry(KeysContext& ctx, int index, uint16_t key, machine::FarPtr string) {
    MacroEntry& entry = ctx.keys.macro_table[size_t(index)];
    // The old string goes before the new one is stored, so string must not be the block this entry
    // already holds. The index is not checked; it must lie in 0 to 17.
    if (!entry.string.is_null()) ctx.machine.heap.free(entry.string);
    entry = MacroEntry{key, string};
}

void remove_macro_entry(KeysContext& ctx, int index) {
    auto& table = ctx.keys.macro_table;
    // The free comes first, because the shift below overwrites this pointer.
    if (!table[size_t(index)].string.is_null()) ctx.machine.heap.free(table[size_t(index)].string);
    // Moving the entries up keeps the used ones packed, as macro_table_count needs. The pointers
    // move with them: removing index 1 of three puts entry 2 at index 1.
    for (size_t i = size_t(index); i + 1 < table.size(); ++i) table[i] = table[i + 1];
    // After the shift the last two slots hold the same pointer; clearing the last leaves each
    // string one owner.
    table.back() = MacroEntry{};
}

void set_active_macro_file(KeysContext& ctx, std::string name) { ctx.keys.active_macro_file = std::move(name); }

void set_default_macro_file(KeysContext& ctx, std::string name) { ctx.keys.default_macro_file = std::move(name); }

void set_recording_key(KeysContext& ctx, uint16_t key) {
    KeyboardState& keys = ctx.keys;
    keys.recording_key = key;
    // Ending a recording leaves its codes, count and width in place, so they can still be read
    // afterwards.
    if (key == 0) return;
    keys.recording_count = 0;
    keys.recording_width = 0;
    keys.recording_buffer[0] = 0;
}

bool add_recorded_code(KeysContext& ctx, uint16_t code) {
    KeyboardState& keys = ctx.keys;
    // The width is tested before the new code is added, so the last code may pass the limit: at
    // width 51 an F10 is still taken and makes it 54.
    if (keys.recording_width >= max_macro_width || keys.recording_count >= max_macro_codes) return false;
    keys.recording_buffer[keys.recording_count] = code;
    // The buffer has one element more than max_macro_codes, so with 51 codes present this 0 lands
    // in the last one, index 52. The width sum below stops at it.
    keys.recording_buffer[keys.recording_count + 1] = 0;
    ++keys.recording_count;
    keys.recording_width = macro_width(std::span<const uint16_t>(keys.recording_buffer));
    return true;
}

// Counts up to the first key of 0, which is right only while used entries stay packed at the
// front.
int macro_table_count(const KeysContext& ctx) {
    int n = 0;
    while (n < macro_table_size && ctx.keys.macro_table[n].key != 0) ++n;
    return n;
}

}  // namespace vrx
