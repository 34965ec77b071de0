// The state of the Utilities: the menu selections kept for the life of the
// shell, and the output channel the printing layer writes to.
#pragma once

#include <cstdint>

#include "lib/output/output_channel.h"

namespace vrx {

struct UtilitiesState {
    // 1-based selections, remembered from one call of each menu to the next.
    int16_t utilities_choice = 1;
    int16_t file_type_choice = 1;
    int16_t other_type_choice = 1;
    int16_t files_choice = 1;
    int16_t macros_choice = 1;
    // The current output channel: the printer chosen at setup, copied in
    // when a printout starts.
    uint16_t current_channel = output_channel(ChannelKind::printer, 0);
    SerialSettings current_settings;
};

}  // namespace vrx
