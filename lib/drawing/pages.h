// Pictures as the pages of a document: a PDF of one page for each picture
// (with the image's description in a band below it, and in the outline),
// an SVG or a PNG of one. vrx-export writes them to the host's files,
// Output to a file through DOS and to the printer.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lib/drawing_module/drawing_module.h"
#include "platform/drivers/picture.h"

namespace vrx::drawing {

enum class PageFormat { pdf, svg, png };

// Takes the document's bytes as cairo makes them; false stops it.
using PageSink = std::function<bool(const unsigned char* data, size_t length)>;

// Draws the pages (10 by 7.5 inches, the picture's 4:3, and the band when
// banded; a PNG is 1024 x 768 pixels of the first) and finishes the
// document; the cairo status says whether every byte went.
cairo_status_t draw_pages(PageFormat format, const PageSink& sink, const std::vector<Page>& pages, bool banded);

// The same as a PDF in memory; empty when cairo failed.
std::string pdf_document(const std::vector<Page>& pages, bool banded);

}  // namespace vrx::drawing
