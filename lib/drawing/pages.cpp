/*
 * Draws pictures through cairo, in units of 720 by 540 for each page, and hands the finished
 * document to a sink as bytes. draw_pages picks the surface, draws the pages in order and closes
 * the document; write_to carries cairo's output to the sink. pdf_document is the same path with a
 * sink that gathers the bytes in a string.
 */
#include "lib/drawing/pages.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include "lib/drawing/render_picture.h"
#include "platform/frontend/cp437.h"

namespace vrx::drawing {

namespace {

// A page of 10 by 7.5 inches, the picture's 4:3; a project's pages have a
// band below it for the image's description.
constexpr double page_width = 720, page_height = 540, band_height = 36;
// The same 4:3 as the page, so both axes scale by 1.422. A band would start at 540 * 1.422 = 768,
// just past the last pixel row, so a PNG shows none.
constexpr int png_width = 1024, png_height = 768;

cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length) {
    return (*static_cast<const PageSink*>(closure))(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void draw_band(cairo_t* cr, const std::string& description) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, page_height, page_width, band_height);
    cairo_fill(cr);
    std::string text = machine::cp437_to_utf8(description);
    // The white strip is already painted, so a page without a description keeps a blank band.
    if (text.empty()) return;
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Centred by the text's advance; the baseline falls at 540 + 18 + 6 = 564, a little below the
    // band's middle.
    cairo_move_to(cr, (page_width - te.x_advance) / 2, page_height + band_height / 2 + 6);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

cairo_status_t draw_pages(PageFormat format, const PageSink& sink, const std::vector<Page>& pages, bool banded) {
    // Cairo takes a plain void pointer; write_to makes it const again. The sink must live until
    // the surface is finished, as bytes may come that late.
    void* closure = const_cast<PageSink*>(&sink);
    double height = page_height + (banded ? band_height : 0);
    cairo_surface_t* surface = nullptr;
    if (format == PageFormat::pdf) surface = cairo_pdf_surface_create_for_stream(write_to, closure, page_width, height);
    if (format == PageFormat::svg) surface = cairo_svg_surface_create_for_stream(write_to, closure, page_width, height);
    if (format == PageFormat::png) surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, png_width, png_height);
    cairo_t* cr = cairo_create(surface);
    if (format == PageFormat::png) cairo_scale(cr, png_width / page_width, png_height / page_height);
    int number = 0;
    for (const Page& page : pages) {
        ++number;
        if (format == PageFormat::pdf) {
            std::string title = page.description.empty() ? page.picture.name : page.description;
            // Link targets count pages from 1, hence the increment before this.
            std::string link = "page=" + std::to_string(number);
            cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, machine::cp437_to_utf8(title).c_str(),
                                          link.c_str(), cairo_pdf_outline_flags_t(0));
        }
        render_picture(cr, page.picture, 0, 0, page_width, page_height);
        if (banded) draw_band(cr, page.description);
        cairo_show_page(cr);
    }
    // Read before the context is destroyed, as its error goes with it.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // An image surface has no stream of its own, so its bytes go out only here, once drawn without
    // error.
    if (status == CAIRO_STATUS_SUCCESS && format == PageFormat::png)
        status = cairo_surface_write_to_png_stream(surface, write_to, closure);
    // Finishing writes what cairo still holds, so a sink's refusal may show only in the status
    // read afterwards.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status;
}

std::string pdf_document(const std::vector<Page>& pages, bool banded) {
    std::string bytes;
    const PageSink sink = [&](const unsigned char* data, size_t length) {
        bytes.append(reinterpret_cast<const char*>(data), length);
        return true;
    };
    if (draw_pages(PageFormat::pdf, sink, pages, banded) != CAIRO_STATUS_SUCCESS) return {};
    return bytes;
}

}  // namespace vrx::drawing
