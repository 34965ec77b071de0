// The state of device output: the printer chosen at setup, the channel a
// printout goes to, the byte time-out of the output channels, the abort
// flag of a job, the eight device driver slots and the device lists the
// configuration step read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/output/serial_settings.h"
#include "platform/memory.h"

namespace vrx {

inline constexpr int device_slot_count = 8;

// What a slot last reported: the command word of the packet that went (or
// failed to go) to it, and its status (25: no driver in the slot).
struct DeviceStatus {
    uint16_t command = 0;
    uint16_t status = 0;
};

// One device line of the setup: the number typed there, and the driver
// file the device list names for it (empty when none).
struct ChosenDevice {
    int16_t number = 0;      // below 1: no device of this class
    std::string driver_file; // e.g. "hp7475.dd"
    bool loaded = false;
};

struct OutputState {
    // The printer chosen at setup (written by the configuration step),
    // copied into the current channel when a printout starts.
    uint16_t printer_channel = 0x0100;  // kind 1 parallel port 0 (LPT1)
    SerialSettings serial_settings{7, 0, 8, 1};  // 9600 baud, no parity, 8 data bits, 1 stop bit
    uint16_t current_channel = 0x0100;
    SerialSettings current_settings;
    // The user chose Abort at the device question, or a break stopped a
    // printout; nothing more is sent until the next job starts.
    uint16_t output_abort = 0;
    // The bytes a printer or serial channel's device took since its job
    // began, kept until the job's end shows that the printer did not lose
    // them.
    std::string job_sent;
    // Clock ticks (18.2 a second, so about one minute) that one byte may
    // wait for its device to become ready before the user is asked.
    uint16_t output_timeout_ticks = 1080;
    // Each slot's driver write entry, a far routine; null: no driver. The
    // shell never fills these; drivers and programs do (the configuration
    // step puts the machine's own driver of device class k in slot k).
    std::array<machine::FarPtr, device_slot_count> device_driver_table{};
    std::array<DeviceStatus, device_slot_count> device_status_table{};
    uint16_t current_device_command = 0;  // of the packet begun last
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
