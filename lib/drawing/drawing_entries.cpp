// The table the drawing module gives the program that opens it
// (lib/drawing_module/drawing_module.h). Nothing thrown leaves the module:
// each entry gives its empty result instead.
#include "lib/drawing/pages.h"
#include "lib/drawing/picture_raster.h"

namespace vrx::drawing {

namespace {

machine::GraphicsImage pixels_entry(const drivers::Picture& picture, int width, int height) {
    try {
        return picture_pixels(picture, width, height);
    } catch (...) {
        return {};
    }
}

ScreenCells cells_entry(const drivers::Picture& picture) {
    try {
        return picture_cells(picture);
    } catch (...) {
        ScreenCells blank;
        blank.fill(0x0720);  // a space in grey on black
        return blank;
    }
}

std::string pdf_entry(const std::vector<Page>& pages, bool banded) {
    try {
        return pdf_document(pages, banded);
    } catch (...) {
        return {};
    }
}

}  // namespace

}  // namespace vrx::drawing

extern "C" const vrx::drawing::DrawingEntries* vrx_drawing_entries() {
    using namespace vrx::drawing;
    // The build's version, as vrx_version() gives it to the program.
    static const DrawingEntries entries{drawing_interface, VRX_VERSION, pixels_entry, cells_entry, pdf_entry};
    return &entries;
}
