// What the tests of exported pictures share: a word chart as a picture,
// written as a file; the PDF tools' view of a PDF; the pixels of a PNG.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drivers/cgm.h"
#include "tests/utilities/run_program.h"

namespace vrx::exporter {

namespace fs = std::filesystem;
using namespace vrx::drivers;

inline const Colour black{0, 0, 0}, yellow{0xFF, 0xFF, 0x55}, cyan{0x55, 0xFF, 0xFF}, grey{0xAA, 0xAA, 0xAA};

// A word chart as a picture: the header in yellow across the top, the
// subheader in cyan, two body lines in grey.
inline Picture chart(const std::string& header) {
    Picture p;
    p.name = "chart";
    p.colours = {black, yellow, cyan, grey};
    p.elements = {TextAlignment{HorizontalAlign::centre, VerticalAlign::base},
                  TextColour{1}, CharacterHeight{500}, Text{{4000, 5200}, header},
                  TextColour{2}, CharacterHeight{300}, Text{{4000, 4500}, "First quarter"},
                  TextAlignment{HorizontalAlign::left, VerticalAlign::base},
                  TextColour{3}, Text{{800, 3500}, "North 120"}, Text{{800, 3000}, "South 80"}};
    return p;
}

inline void write_picture(const fs::path& path, const Picture& p) {
    std::vector<uint8_t> bytes = write_cgm(p);
    test::write_host_file(path, std::string(bytes.begin(), bytes.end()));
}

inline bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string pdf_text(const fs::path& pdf) {
    test::ProgramRun run = test::run_program("/bin/sh", {"-c", "pdftotext \"$0\" -", pdf.string()}, {}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

inline int pdf_pages(const fs::path& pdf) {
    test::ProgramRun run = test::run_program("/bin/sh", {"-c", "pdfinfo \"$0\" | sed -n 's/^Pages: *//p'", pdf.string()},
                                       {}, "");
    return std::atoi(run.out.c_str());
}

// Each of the texts, in this order, in the text.
inline void expect_in_order(const std::string& text, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const std::string& t : texts) {
        size_t found = text.find(t, at);
        ASSERT_NE(found, std::string::npos) << "\"" << t << "\" after offset " << at << " in:\n" << text;
        at = found + t.size();
    }
}

// How many pixels of the PNG's rows from top to bottom (fractions of its
// height) are exactly the colour.
inline int pixels_of(const fs::path& png, Colour c, double top, double bottom) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int count = 0;
    for (int y = int(top * h); y < int(bottom * h); ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            if (uint8_t(px >> 16) == c.r && uint8_t(px >> 8) == c.g && uint8_t(px) == c.b) ++count;
        }
    cairo_surface_destroy(s);
    return count;
}

// Where the pixels of exactly a colour lie in a PNG: how many, and their
// mean row and column as fractions of its height and width from the top
// left corner.
struct ColourRows {
    int count = 0;
    double mean_row = 0, mean_column = 0;
};

inline ColourRows colour_rows(const fs::path& png, Colour c) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    ColourRows rows;
    double rows_sum = 0, columns_sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            if (uint8_t(px >> 16) == c.r && uint8_t(px >> 8) == c.g && uint8_t(px) == c.b) {
                ++rows.count;
                rows_sum += y;
                columns_sum += x;
            }
        }
    if (rows.count) {
        rows.mean_row = rows_sum / rows.count / h;
        rows.mean_column = columns_sum / rows.count / w;
    }
    cairo_surface_destroy(s);
    return rows;
}

// A slice of a pie from east to north (counter-clockwise on the page) in
// magenta, with a small yellow square on its centre; a cyan square filled
// to the right, and a polygon of empty interior over it that draws nothing.
inline const Colour magenta{0xAA, 0x00, 0xAA};

inline Picture shapes() {
    Picture p;
    p.name = "shapes";
    p.colours = {black, yellow, cyan, grey, magenta};
    p.elements = {InteriorStyle{Interior::solid}, FillColour{4}, Pie{{2500, 3000}, {1, 0}, {0, 1}, 1500},
                  FillColour{1}, Rectangle{{2450, 2950}, {2550, 3050}},
                  FillColour{2}, Rectangle{{5000, 2000}, {7000, 4000}},
                  InteriorStyle{Interior::empty}, FillColour{3}, Polygon{{{5000, 2000}, {7000, 2000}, {6000, 4000}}}};
    return p;
}

// The slice stands up and to the right of its centre.
inline void expect_shapes(const fs::path& png) {
    ColourRows slice = colour_rows(png, magenta), centre = colour_rows(png, yellow), square = colour_rows(png, cyan);
    EXPECT_GT(slice.count, 500) << png;
    EXPECT_GT(centre.count, 4) << png;
    EXPECT_GT(slice.mean_column, centre.mean_column) << png;
    EXPECT_LT(slice.mean_row, centre.mean_row) << png;
    EXPECT_GT(square.count, 500) << png;
    EXPECT_EQ(colour_rows(png, grey).count, 0) << png;
}

}  // namespace vrx::exporter
