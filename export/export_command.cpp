// vrx-export: reads the input (a picture, or a project and its pictures),
// then draws every page onto one cairo surface that writes the output's
// side file, and renames it in when the surface has finished.
#include "export/export_command.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "export/output_file.h"
#include "export/project_images.h"
#include "export/render_picture.h"
#include "platform/drivers/cgm.h"
#include "platform/frontend/cp437.h"

namespace vrx::exporter {

namespace {

namespace fs = std::filesystem;
using drivers::Picture;

enum class Format { pdf, svg, png };

// A page of 10 by 7.5 inches, the picture's 4:3; a project's pages have a
// band below it for the image's description.
constexpr double page_width = 720, page_height = 540, band_height = 36;
constexpr int png_width = 1024, png_height = 768;
// The message the system gives for a file that is no picture.
constexpr const char* invalid_image = "Invalid image file";

struct Page {
    Picture picture;
    std::string description;  // in the system's characters; empty: no band
};

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

std::optional<Format> format_of(const fs::path& output) {
    std::string ext = lower(output.extension().string());
    if (ext == ".pdf") return Format::pdf;
    if (ext == ".svg") return Format::svg;
    if (ext == ".png") return Format::png;
    return std::nullopt;
}

// Says what went wrong, on one line after the command's name.
int fail(const std::string& name, const std::string& what, const std::string& why, int status = 1) {
    std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), what.c_str(), why.c_str());
    return status;
}

// The picture in the file, or the reason it is none.
drivers::CgmRead read_picture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be read"};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    drivers::CgmRead read = drivers::read_cgm(bytes);
    if (!read.picture) read.error = std::string(invalid_image) + " (" + read.error + ")";
    return read;
}

cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

void draw_band(cairo_t* cr, const std::string& description) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, page_height, page_width, band_height);
    cairo_fill(cr);
    std::string text = machine::cp437_to_utf8(description);
    if (text.empty()) return;
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, (page_width - te.x_advance) / 2, page_height + band_height / 2 + 6);
    cairo_show_text(cr, text.c_str());
}

// Draws the pages and finishes the surface; the cairo status says whether
// every byte went.
cairo_status_t draw_pages(Format format, std::FILE* out, const std::vector<Page>& pages, bool banded) {
    double height = page_height + (banded ? band_height : 0);
    cairo_surface_t* surface = nullptr;
    if (format == Format::pdf) surface = cairo_pdf_surface_create_for_stream(write_to, out, page_width, height);
    if (format == Format::svg) surface = cairo_svg_surface_create_for_stream(write_to, out, page_width, height);
    if (format == Format::png) surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, png_width, png_height);
    cairo_t* cr = cairo_create(surface);
    if (format == Format::png) cairo_scale(cr, png_width / page_width, png_height / page_height);
    int number = 0;
    for (const Page& page : pages) {
        ++number;
        if (format == Format::pdf) {
            std::string title = page.description.empty() ? page.picture.name : page.description;
            std::string link = "page=" + std::to_string(number);
            cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, machine::cp437_to_utf8(title).c_str(),
                                          link.c_str(), cairo_pdf_outline_flags_t(0));
        }
        render_picture(cr, page.picture, 0, 0, page_width, page_height);
        if (banded) draw_band(cr, page.description);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == Format::png)
        status = cairo_surface_write_to_png_stream(surface, write_to, out);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return status;
}

}  // namespace

int export_command(const std::string& name, const std::vector<std::string>& words) {
    if (words.size() != 2) {
        std::fprintf(stderr, "%s: usage: %s INPUT.cgm|INPUT.pro OUTPUT.pdf|OUTPUT.svg|OUTPUT.png\n", name.c_str(),
                     name.c_str());
        return 2;
    }
    const fs::path input = words[0], output = words[1];
    std::optional<Format> format = format_of(output);
    if (!format) return fail(name, words[1], "the output is named .pdf, .svg or .png", 2);
    const bool project = lower(input.extension().string()) == ".pro";
    if (project && *format != Format::pdf)
        return fail(name, words[1], "a project goes into a PDF, one page for each image", 2);

    std::vector<Page> pages;
    if (project) {
        ProjectImages images = read_project_images(input);
        if (!images.error.empty()) return fail(name, words[0], images.error);
        if (images.images.empty()) return fail(name, words[0], "the project holds no image");
        for (const ProjectImage& image : images.images) {
            drivers::CgmRead read = read_picture(image.path);
            if (!read.picture) return fail(name, image.path.string(), read.error);
            pages.push_back(Page{std::move(*read.picture), image.description});
        }
    } else {
        drivers::CgmRead read = read_picture(input);
        if (!read.picture) return fail(name, words[0], read.error);
        pages.push_back(Page{std::move(*read.picture), {}});
    }

    OutputFile out(output);
    if (!out.ok()) return fail(name, words[1], out.error());
    cairo_status_t status = draw_pages(*format, out.stream(), pages, project);
    if (status != CAIRO_STATUS_SUCCESS) return fail(name, words[1], cairo_status_to_string(status));
    if (!out.commit()) return fail(name, words[1], out.error());
    return 0;
}

}  // namespace vrx::exporter
