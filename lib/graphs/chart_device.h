// A chart for a device of the device interface: the shapes of its layout
// as the interface's commands, between the picture's opening (with the
// palette's colour numbers) and its close; sent as the command packets of
// the driver in a device slot (META_OUT writes them as an image file), or
// handed whole to a device the caller holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/graphs/chart_picture.h"

namespace vrx {

struct OutputContext;

// The device's page: the chart's 4000 by 3000 units, twice as fine.
inline constexpr int16_t device_page_width = 8000, device_page_height = 6000;

// One item of a command, in the order of its format: a word (%d), a real
// (%f), a string (%s), or points in device units (%l%a).
struct DevicePoint {
    uint16_t x = 0, y = 0;
};
using DeviceItem = std::variant<uint16_t, double, std::string, std::vector<DevicePoint>>;

struct DeviceCommand {
    uint16_t command = 0;
    std::string format;  // the packet's format, from its %h
    std::vector<DeviceItem> items;
};

// The commands that draw the chart: the opening of the picture (file: the
// file the device writes, or empty), the colour numbers of palette
// entries A to P, then each shape with its colour and style. The close
// is the caller's.
std::vector<DeviceCommand> chart_commands(const ChartPicture& chart, const std::array<uint16_t, 16>& colour_numbers,
                                          std::string_view file);

// The commands sent to the slot's driver, then the close. 0 when the
// driver took every packet, else the first refusal's result of
// send_device_command (the slot's status record then says why); the
// close is sent in any case.
int16_t send_chart(OutputContext& ctx, uint16_t slot, const ChartPicture& chart,
                   const std::array<uint16_t, 16>& colour_numbers, std::string_view file);

}  // namespace vrx
