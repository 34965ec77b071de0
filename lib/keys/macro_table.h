// The macro table as a whole: emptying it, counting and finding its
// entries. The entries themselves are declared in keyboard_state.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory.h"

namespace vrx {

struct KeysContext;

// Sets all 18 keys to 0 and frees every macro string; playback of a
// string that is freed here stops.
void clear_macro_table(KeysContext& ctx);

// The used entries: those in front of the first free one.
int macro_table_count(const KeysContext& ctx);

// Entry index becomes key's, with string (16-bit codes ended by 0, in a
// far heap block the entry then owns); the string it had is freed.
void set_macro_entry(KeysContext& ctx, int index, uint16_t key, machine::FarPtr string);

// Frees entry index's string; the entries behind it move up, and the last
// becomes free.
void remove_macro_entry(KeysContext& ctx, int index);

// The macro file the table was loaded from, or is to be saved to; empty:
// none. The setup's own is the one activated at start-up.
void set_active_macro_file(KeysContext& ctx, std::string name);
void set_default_macro_file(KeysContext& ctx, std::string name);

// A recording for key starts, with no codes yet; key 0 ends it.
void set_recording_key(KeysContext& ctx, uint16_t key);
// Adds code to the recording; false, adding nothing, when the recording
// is as long or as wide as a macro may be.
bool add_recorded_code(KeysContext& ctx, uint16_t code);

}  // namespace vrx
