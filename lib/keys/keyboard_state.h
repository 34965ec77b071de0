// The state of the key read: the macro table and its playback, the
// recording in progress and the break flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/memory.h"

namespace vrx {

inline constexpr int macro_table_size = 18;
inline constexpr int max_macro_codes = 52;   // codes in a macro string, its ending 0 not counted
inline constexpr int max_macro_width = 52;   // summed key-name lengths at which recording stops

// One macro key and its string: 16-bit key codes ended by a 0 code, in a
// far heap block the entry owns. Key 0 marks a free entry; used entries
// are packed at the front.
struct MacroEntry {
    uint16_t key = 0;
    machine::FarPtr string;
};

struct KeyboardState {
    std::array<MacroEntry, macro_table_size> macro_table{};
    std::string active_macro_file;  // empty: no macro file active
    std::string default_macro_file;  // the setup's macro file, activated at start-up
    machine::FarPtr playback_pointer;  // next code of the macro playing; null when none plays

    uint16_t recording_key = 0;  // 0: no recording runs
    std::array<uint16_t, max_macro_codes + 1> recording_buffer{};
    uint16_t recording_count = 0;
    uint16_t recording_width = 0;

    uint16_t break_request = 0;  // 0 none, 1 ESC or Ctrl-Break, 2 Tab
    uint16_t break_level = 1;    // 0 no key breaks, 1 ESC breaks, 2 or more ESC or Tab
};

}  // namespace vrx
