// A picture drawn with cairo onto a page of the surface's own size: the
// picture's page scaled to fit it, centred, its y axis upwards. The PDF,
// SVG and PNG files of vrx-export and Output, the printer's PDF and the
// picture on the screen are all drawn by it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/drivers/picture.h"

namespace vrx::drawing {

// Draws the picture into the rectangle (x, y, width, height) of the page;
// with_texts false leaves its texts out (placed_texts gives them), for a
// surface too coarse to set letters on.
void render_picture(cairo_t* cr, const drivers::Picture& picture, double x, double y, double width,
                    double height, bool with_texts = true);

// A text of the picture as render_picture sets it: where its line starts
// on the surface (the left end of its base line, after the alignment and
// the turn about its point), the height of its capitals, its colour table
// index, the angle its base line rises at on the surface (degrees
// counter-clockwise, 0 level) and the length of its line.
struct PlacedText {
    double x = 0, y = 0, height = 0;
    uint8_t colour = 1;
    std::string text;  // the system's characters
    double angle = 0;
    double width = 0;
};
std::vector<PlacedText> placed_texts(const drivers::Picture& picture, double x, double y, double width,
                                     double height);

}  // namespace vrx::drawing
