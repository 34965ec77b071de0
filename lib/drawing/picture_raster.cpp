// Both rasters are cairo's drawing without antialiasing, so that every
// pixel is one of the picture's colours, then each pixel matched to the
// nearest colour the screen has.
#include "lib/drawing/picture_raster.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "lib/drawing/render_picture.h"
#include "platform/frontend/cga_palette.h"

namespace vrx::drawing {

namespace {

using drivers::Colour;
using drivers::Picture;

constexpr int cell_width = 8, cell_height = 16, columns = 80, rows = 25;

int distance(int r, int g, int b, int r2, int g2, int b2) {
    return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

template <class Table>
uint8_t nearest(const Table& table, int r, int g, int b) {
    uint8_t best = 0;
    int best_d = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        int d = distance(r, g, b, table[i].r, table[i].g, table[i].b);
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = uint8_t(i);
        }
    }
    return best;
}

// The picture on an ARGB surface of width by height, each pixel given to
// `take` as its red, green and blue.
template <class Take>
void draw_pixels(const Picture& picture, int width, int height, bool with_texts, Take take) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    render_picture(cr, picture, 0, 0, width, height, with_texts);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) take(x, y, row[x] & 0xFFFFFF);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A cell of four quarters (top left, top right, bottom left, bottom
// right) as the block character that comes closest: one colour, an upper
// and a lower half, or a left and a right half.
uint16_t block_cell(const std::array<uint8_t, 4>& q) {
    auto word = [](uint8_t character, uint8_t fg, uint8_t bg) {
        return uint16_t(character | ((fg | (bg & 7) << 4) << 8));
    };
    int counts[16] = {};
    for (uint8_t c : q) ++counts[c];
    uint8_t most = q[0];
    for (uint8_t c : q) if (counts[c] > counts[most]) most = c;
    const int whole_misses = 4 - counts[most];
    const int halves_across = (q[0] != q[1]) + (q[2] != q[3]);
    const int halves_down = (q[0] != q[2]) + (q[1] != q[3]);
    auto pair = [&](uint8_t first, uint8_t second, uint8_t first_char, uint8_t second_char) {
        if (first == second) return word(0xDB, first, first);
        // The colour that needs the intensity bit goes in the foreground.
        if (second < 8) return word(first_char, first, second);
        if (first < 8) return word(second_char, second, first);
        return word(first_char, first, second);
    };
    if (whole_misses <= halves_across && whole_misses <= halves_down) return word(0xDB, most, most);
    if (halves_across <= halves_down) return pair(q[0], q[2], 0xDF, 0xDC);  // upper, lower half
    return pair(q[0], q[1], 0xDD, 0xDE);                                    // left, right half
}

}  // namespace

uint8_t nearest_cga(Colour c) { return nearest(machine::cga_palette, c.r, c.g, c.b); }

machine::GraphicsImage picture_pixels(const Picture& picture, int width, int height) {
    machine::GraphicsImage image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    for (size_t i = 0; i < std::min<size_t>(picture.colours.size(), 256); ++i)
        image.colours.push_back({picture.colours[i].r, picture.colours[i].g, picture.colours[i].b});
    if (image.colours.empty()) image.colours = {{255, 255, 255}, {0, 0, 0}};
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    std::unordered_map<uint32_t, uint8_t> seen;
    draw_pixels(picture, image.width, image.height, true, [&](int x, int y, uint32_t rgb) {
        auto [at, fresh] = seen.try_emplace(rgb, 0);
        if (fresh) at->second = nearest(image.colours, int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
        image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = at->second;
    });
    return image;
}

ScreenCells picture_cells(const Picture& picture) {
    const int width = columns * cell_width, height = rows * cell_height;
    // Votes of the pixels in each quarter cell for the adapter's colours.
    std::vector<std::array<uint16_t, 16>> votes(size_t(columns * 2 * rows * 2));
    std::unordered_map<uint32_t, uint8_t> seen;
    draw_pixels(picture, width, height, false, [&](int x, int y, uint32_t rgb) {
        auto [at, fresh] = seen.try_emplace(rgb, 0);
        if (fresh)
            at->second = nearest(machine::cga_palette, int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
        int qx = x / (cell_width / 2), qy = y / (cell_height / 2);
        ++votes[size_t(qy * columns * 2 + qx)][at->second];
    });
    auto quarter = [&](int qx, int qy) {
        const auto& v = votes[size_t(qy * columns * 2 + qx)];
        return uint8_t(std::max_element(v.begin(), v.end()) - v.begin());
    };
    ScreenCells cells{};
    std::vector<uint8_t> background(cells.size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            std::array<uint8_t, 4> q{quarter(column * 2, row * 2), quarter(column * 2 + 1, row * 2),
                                     quarter(column * 2, row * 2 + 1), quarter(column * 2 + 1, row * 2 + 1)};
            cells[size_t(row * columns + column)] = block_cell(q);
        }
    // The texts as characters, on the row that holds the middle of their
    // capitals, on the colour the cell shows most of. Cells run only
    // level: a text at an angle is set level from where its line starts.
    // A cell row is taller than a small text, so texts set close (a
    // legend's lines) can fall on one row: a text whose cells another
    // already took goes to the nearest row below, else above, where its
    // cells are free, so neither is written over.
    std::vector<bool> lettered(cells.size());
    auto free_run = [&](int row, int column, size_t length) {
        for (size_t i = 0; i < length; ++i, ++column)
            if (column >= 0 && column < columns && lettered[size_t(row * columns + column)]) return false;
        return true;
    };
    auto free_row = [&](int row, int column, size_t length) {
        for (int below = row; below < rows; ++below)
            if (free_run(below, column, length)) return below;
        for (int above = row - 1; above >= 0; --above)
            if (free_run(above, column, length)) return above;
        return row;
    };
    for (const PlacedText& t : placed_texts(picture, 0, 0, width, height)) {
        int row = int(std::floor((t.y - t.height / 2) / cell_height));
        if (row < 0 || row >= rows) continue;
        Colour colour = t.colour < picture.colours.size() ? picture.colours[t.colour] : Colour{0, 0, 0};
        const uint8_t fg = nearest_cga(colour);
        int column = int(std::lround(t.x / cell_width));
        row = free_row(row, column, t.text.size());
        for (char ch : t.text) {
            if (column >= 0 && column < columns) {
                const size_t at = size_t(row * columns + column);
                uint16_t& cell = cells[at];
                const uint8_t attribute = uint8_t(cell >> 8);
                // The cell's larger part: the whole block's colour, else
                // its background.
                uint8_t bg = (cell & 0xFF) == 0xDB ? (attribute & 0x0F) : (attribute >> 4);
                cell = uint16_t(uint8_t(ch) | ((fg | (bg & 7) << 4) << 8));
                lettered[at] = true;
            }
            ++column;
        }
    }
    return cells;
}

}  // namespace vrx::drawing
