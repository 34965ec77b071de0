// A picture drawn with cairo onto a page of the surface's own size: the
// picture's page scaled to fit it, centred, its y axis upwards.
#pragma once

#include <cairo.h>

#include "platform/drivers/picture.h"

namespace vrx::exporter {

// Draws the picture into the rectangle (x, y, width, height) of the page.
void render_picture(cairo_t* cr, const drivers::Picture& picture, double x, double y, double width,
                    double height);

}  // namespace vrx::exporter
