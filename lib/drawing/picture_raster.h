// A picture drawn into pixels for a screen: in the colours of its own
// table for a display's graphics, or in the text screen's 80 x 25 cells,
// each cell's four quarters in the 16 colours of the adapter, set with the
// block characters of the code page, and its texts as characters.
#pragma once

#include <array>
#include <cstdint>

#include "lib/drawing_module/drawing_module.h"
#include "platform/drivers/picture.h"
#include "platform/frontend/graphics_image.h"

namespace vrx::drawing {

// The picture fitted into width by height pixels, centred; each pixel
// the nearest colour of the picture's table (white and black when it has
// none).
machine::GraphicsImage picture_pixels(const drivers::Picture& picture, int width, int height);

// Video memory's words for the 2000 cells. Backgrounds keep to the eight
// colours that show whether the adapter blinks or not.
ScreenCells picture_cells(const drivers::Picture& picture);

// The nearest of the adapter's 16 colours.
uint8_t nearest_cga(drivers::Colour colour);

}  // namespace vrx::drawing
