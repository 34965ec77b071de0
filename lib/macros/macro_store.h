// Putting a typed or recorded macro into the macro table: what the end of
// a recording (Alt-F10) and a definition in the macro editor share.
#pragma once

#include <cstdint>
#include <span>

namespace vrx {

struct FormsContext;

// Keys that cannot carry a macro: F1 (help), F10 (done) and the two
// recording keys, Ctrl-F10 and Alt-F10.
bool reserved_macro_key(uint16_t key);

enum class StoreResult { stored, table_full, no_memory };

// Stores the codes (up to a 0 code or the span's end) as key's macro, in
// the first entry that is free or already holds key; the string it held
// is given back. With no such entry (table_full), or no memory for the
// string (no_memory, "Insufficient memory" shown), the table stays as it
// was.
StoreResult store_macro(FormsContext& ctx, uint16_t key, std::span<const uint16_t> codes);

}  // namespace vrx
