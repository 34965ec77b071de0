// A picture in pixels as a front-end shows it in the display's own
// graphics: each pixel an index into its colours.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/frontend/cga_palette.h"

namespace vrx::machine {

struct GraphicsImage {
    int width = 0, height = 0;
    std::vector<Rgb> colours;     // at most 256
    std::vector<uint8_t> pixels;  // row by row from the top, width * height
};

// Draws the picture at the size the display has room for.
using GraphicsPainter = std::function<GraphicsImage(int width, int height)>;

}  // namespace vrx::machine
