// The PC character set's line and block glyphs as SVG shapes: box lines
// that meet their neighbours' at the cell edges and blocks that fill the
// cell, whatever font the viewer of the picture has.
#pragma once

#include <cstdint>
#include <string>

namespace vrx::machine {

// The box-drawing glyphs 0xB3 to 0xDA and the blocks 0xB0 to 0xB2 and
// 0xDB to 0xDF.
bool drawn_as_shape(uint8_t code);

// The glyph's shapes in the cell whose top left corner is (x, y), of
// width by height pixels, in the colour given ("#rrggbb").
std::string glyph_shape(uint8_t code, int x, int y, int width, int height, const std::string& colour);

}  // namespace vrx::machine
