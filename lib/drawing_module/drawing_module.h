// The drawing of pictures with cairo (lib/drawing) is a module of its own,
// vrx-drawing.so, which a program opens the first time it draws one: a
// start that draws nothing maps neither cairo nor the twenty libraries
// behind it (fonts, pixels, X). The module's one exported symbol gives its
// table of entries; the types they take and give are the program's own, as
// the module is made by the same build (its interface number and version
// say so, and a module of another build is refused).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drivers/picture.h"
#include "platform/frontend/graphics_image.h"

namespace vrx::drawing {

struct Page {
    drivers::Picture picture;
    std::string description;  // in the system's characters; empty: no band
};

// Video memory's words for the 2000 cells, row by row: the character in
// the low byte, the attribute in the high.
using ScreenCells = std::array<uint16_t, 80 * 25>;

// Raised whenever an entry or a type that crosses into the module changes.
inline constexpr uint32_t drawing_interface = 1;

// Each entry catches what the drawing throws: nothing but its result
// crosses back.
struct DrawingEntries {
    uint32_t interface;   // drawing_interface of the build that made the module
    const char* version;  // that build's version
    // The picture fitted into width by height pixels (picture_raster.h);
    // an empty image when it could not be drawn.
    machine::GraphicsImage (*picture_pixels)(const drivers::Picture& picture, int width, int height);
    // The picture in the text screen's cells (picture_raster.h); blank cells
    // when it could not be drawn.
    ScreenCells (*picture_cells)(const drivers::Picture& picture);
    // A PDF of the pages (pages.h); empty when cairo failed.
    std::string (*pdf_document)(const std::vector<Page>& pages, bool banded);
};

// The name the module exports its table under: a function of no
// arguments giving a pointer to it.
inline constexpr const char* drawing_entries_symbol = "vrx_drawing_entries";

// The module's table, opened at the first call and kept for the process:
// the module beside the program (the build's), else the one in the
// installed library folder (lib/vrx/modules/, found from the program's
// libexec/vrx/). Null when neither can be loaded, and each later call
// tries again, so a module put in place later is found.
const DrawingEntries* drawing_entries();

// What a program shows when drawing_entries() gives null.
inline constexpr std::string_view drawing_missing = "Unable to load the drawing library vrx-drawing.so";

// The table of the module at path, opened for the process (for the tests,
// which open a module of their own choosing); null, with the reason in
// problem, when it is missing, is not a module of this build or lacks the
// entry.
const DrawingEntries* open_drawing_module(const std::string& path, std::string& problem);

}  // namespace vrx::drawing
