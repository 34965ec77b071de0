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
    uint16_t printer_channel = 0x0100;  // output channel: kind 1 parallel port 0 (LPT1)
    // Baud-rate code (0 110 ... 7 9600), parity (0 none, 1 odd, 2 even),
    // data bits, stop bits.
    std::array<uint8_t, 4> serial_settings{7, 0, 8, 1};
    uint16_t show_lists_at_prompts = 0;
    uint16_t directory_key_allowed = 1;
    // The drivers of the device list's classes, in its order: display,
    // printer, plotter, special, input, image file input, image file
    // output, modem.
    std::array<ChosenDevice, 8> devices{};
    bool base_driver_found = false;        // qta_vdi.dd
    std::vector<std::string> device_list;  // the 120 lines of devices.$
    std::vector<std::string> font_list;    // the 20 lines of fonts.$
    std::vector<uint8_t> colour_table;     // lum.ct as read
};

}  // namespace vrx
