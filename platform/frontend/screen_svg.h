// The text screen as a picture: an SVG image of the visible page with its
// colours, for screen dumps that keep what the attributes show.
//
// Each cell is cell_width by cell_height pixels. A row is drawn as runs of
// cells that share a look: one <rect> per run of one background colour,
// then one <text> per run of one foreground look, its glyphs spread over
// the run's cells (textLength), so the picture keeps the grid whatever
// monospace font draws it. The colours are the adapter's; bit 7 of an
// attribute brightens the background unless the machine blinks
// (VRX_BLINK=on), when those glyphs blink. Mode 7 shows the monochrome
// adapter's looks: underline, bright, reverse, invisible. A visible cursor
// is a bar over the scan lines of its shape.
#pragma once

#include <string>

namespace vrx::machine {

class Machine;

inline constexpr int svg_cell_width = 10, svg_cell_height = 20;

std::string screen_dump_svg(const Machine& machine);

}  // namespace vrx::machine
