// The state of the Utilities: the menu selections kept for the life of the
// shell.
#pragma once

#include <cstdint>


namespace vrx {

struct UtilitiesState {
    // 1-based selections, remembered from one call of each menu to the next.
    int16_t utilities_choice = 1;
    int16_t file_type_choice = 1;
    int16_t other_type_choice = 1;
    int16_t files_choice = 1;
    int16_t macros_choice = 1;
    int16_t palettes_choice = 1;
};

}  // namespace vrx
