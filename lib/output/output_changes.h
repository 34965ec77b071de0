// The output's state that the floors above change: the setup's printer,
// the devices, fonts and colour table found at start-up, and the abort of
// a job. They change it only through these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/output/output_context.h"

namespace vrx {

// The job on the channel goes no further: every later send is dropped.
inline void abort_output(OutputContext& ctx) { ctx.output.output_abort = 1; }

// The setup's printer: its channel and, for a serial port, its settings.
inline void set_printer(OutputContext& ctx, uint16_t channel, SerialSettings settings) {
    ctx.output.printer_channel = channel;
    ctx.output.serial_settings = settings;
}

// What the configuration found of the device drivers, and the slots of
// the drivers it installed.
inline void set_found_devices(OutputContext& ctx, bool base_driver_found, std::vector<std::string> device_list,
                              const decltype(OutputState::devices)& devices,
                              const decltype(OutputState::device_driver_table)& driver_table) {
    ctx.output.base_driver_found = base_driver_found;
    ctx.output.device_list = std::move(device_list);
    ctx.output.devices = devices;
    ctx.output.device_driver_table = driver_table;
}

inline void set_font_list(OutputContext& ctx, std::vector<std::string> fonts) { ctx.output.font_list = std::move(fonts); }

inline void set_colour_table(OutputContext& ctx, std::vector<uint8_t> table) {
    ctx.output.colour_table = std::move(table);
}

}  // namespace vrx
