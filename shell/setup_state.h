// What the start-up configuration step leaves for the rest of the shell:
// the settings it read from the setup lines, and the lists it loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory.h"

namespace vrx {

// One device line of the setup: the number typed there, and the driver
// file the device list names for it (empty when none).
struct ChosenDevice {
    int16_t number = 0;      // below 1: no device of this class
    std::string driver_file; // e.g. "hp7475.dd"
    bool loaded = false;
};

struct SetupState {
    std::string default_palette;     // palette file to activate once palettes exist
    std::string default_macro_file;  // macro file to activate once macro files exist
    uint16_t printer_channel = 0;    // output channel of the printer (0 LPT1 ...)
    uint8_t serial_settings = 0xE3;  // BIOS serial parameter byte (9600 baud, 8N1)
    uint16_t show_lists_at_prompts = 1;
    uint16_t directory_key_allowed = 1;
    // The device classes of the setup lines 15, 20, 40, 50, 60, 70.
    std::array<ChosenDevice, 6> devices{};
    std::vector<std::string> device_list;  // the 120 lines of devices.$
    std::vector<std::string> font_list;    // the 20 lines of fonts.$
    std::vector<uint8_t> colour_table;     // lum.ct as read
    // The program names the step placed; far heap strings it owns.
    std::array<machine::FarPtr, 9> program_name_texts{};
};

}  // namespace vrx
