/*
 * Turns a picture of palette indices into one sixel string: the size, a register for each colour,
 * then bands of six rows, each sent as one pass per colour used in it. A single row buffer is
 * filled for each pass and then squeezed into runs. The registers go first because the passes
 * refer to them by number.
 */
#include "platform/terminal/sixel.h"

#include <algorithm>

namespace vrx::machine {

namespace {

int percent(uint8_t v) { return (v * 100 + 127) / 255; }

// One colour's sixels along a band, each run of four or more sent as a
// repeat.
void put_run(std::string& out, char sixel, int count) {
    // '!', one digit and the sixel take three bytes, so a run of four is the first that gets
    // shorter.
    if (count >= 4) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(size_t(count), sixel);
    }
}

}  // namespace

std::string sixel_image(const GraphicsImage& image) {
    const size_t colours = std::max<size_t>(1, std::min<size_t>(image.colours.size(), 256));
    auto pixel = [&](int x, int y) {
        uint8_t p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
        return p < colours ? p : uint8_t(0);
    };
    // P2 = 1: pixels of colour 0 are drawn too, so the picture covers the
    // text under it.
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(image.width) + ';' + std::to_string(image.height);
    for (size_t i = 0; i < colours; ++i) {
        Rgb c = i < image.colours.size() ? image.colours[i] : Rgb{};
        out += '#' + std::to_string(i) + ";2;" + std::to_string(percent(c.r)) + ';' +
               std::to_string(percent(c.g)) + ';' + std::to_string(percent(c.b));
    }
    // With fewer pixels than width times height the loops below would read past the end, so the
    // string is closed after the registers.
    if (image.pixels.size() < size_t(image.width) * size_t(image.height)) return out + "\x1b\\";
    std::vector<char> row(size_t(image.width));
    for (int top = 0; top < image.height; top += 6) {
        std::vector<bool> used(colours, false);
        for (int y = top; y < std::min(top + 6, image.height); ++y)
            for (int x = 0; x < image.width; ++x) used[pixel(x, y)] = true;
        bool first = true;
        for (size_t c = 0; c < colours; ++c) {
            if (!used[c]) continue;
            for (int x = 0; x < image.width; ++x) {
                int bits = 0;
                for (int k = 0; k < 6 && top + k < image.height; ++k)
                    if (pixel(x, top + k) == c) bits |= 1 << k;
                // Bit 0 is the top row of the band: the top pixel alone gives 64, '@', and all six
                // give 126, '~'.
                row[size_t(x)] = char(63 + bits);
            }
            // Trailing blanks draw nothing: left out.
            int end = image.width;
            while (end > 0 && row[size_t(end - 1)] == 63) --end;
            // '$' goes back to the left edge, so the next colour is laid over the same band.
            if (!first) out += '$';
            first = false;
            out += '#' + std::to_string(c);
            for (int x = 0; x < end;) {
                int n = 1;
                while (x + n < end && row[size_t(x + n)] == row[size_t(x)]) ++n;
                put_run(out, row[size_t(x)], n);
                x += n;
            }
        }
        if (top + 6 < image.height) out += '-';
    }
    return out + "\x1b\\";
}

}  // namespace vrx::machine
