// A picture in pixels as the bytes a terminal with sixel graphics draws it
// from: a device control string of colour registers and bands six pixels
// high, runs of one sixel repeated.
#pragma once

#include <string>

#include "platform/frontend/graphics_image.h"

namespace vrx::machine {

// The image from the cursor's cell on; pixels past the colours are the
// first colour.
std::string sixel_image(const GraphicsImage& image);

}  // namespace vrx::machine
