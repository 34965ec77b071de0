// A chart sent to a device of the device interface: the shapes of its
// layout as the command packets of the driver in a device slot (META_OUT
// writes them as an image file), between the picture's opening, with the
// palette's colour numbers, and its close.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lib/graphs/chart_picture.h"

namespace vrx {

struct OutputContext;

// The device's page: the chart's 4000 by 3000 units, twice as fine.
inline constexpr int16_t device_page_width = 8000, device_page_height = 6000;

// Opens a picture on the slot's device (file: the file it writes, or
// empty), sends the colour numbers of palette entries A to P, every shape
// of the chart and the close. 0 when the driver took every packet, else
// the first refusal's result of send_device_command (the slot's status
// record then says why); the close is sent in any case.
int16_t send_chart(OutputContext& ctx, uint16_t slot, const ChartPicture& chart,
                   const std::array<uint16_t, 16>& colour_numbers, std::string_view file);

}  // namespace vrx
