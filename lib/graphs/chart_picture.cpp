// The room a text takes on the page.
#include "lib/graphs/chart_picture.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace vrx {

namespace {

// The advance of each character from the blank to "~" in the sans serif
// face, in hundredths of a capital's height, as cairo draws it; one
// beyond ASCII is reckoned as wide as the widest.
constexpr std::array<uint8_t, 95> advances = {
    44,  56,  64,  116, 88,  132, 108, 38,  54,  54,  69,  116, 44,  50,  44,  47,   // blank to /
    88,  88,  88,  88,  88,  88,  88,  88,  88,  88,  47,  47,  116, 116, 116, 74,   // 0 to ?
    139, 95,  95,  97,  107, 88,  80,  108, 104, 41,  41,  91,  77,  120, 104, 109,  // @ to O
    84,  109, 97,  88,  85,  102, 95,  137, 95,  85,  95,  54,  47,  54,  116, 69,   // P to _
    69,  85,  88,  76,  88,  85,  49,  88,  88,  39,  39,  80,  39,  135, 88,  85,   // ` to o
    88,  88,  57,  72,  54,  88,  82,  114, 82,  82,  73,  88,  47,  88,  116,       // p to ~
};
constexpr uint8_t widest_advance = 139;
// The office suite sets the face this much larger than cairo does.
constexpr double office_scale = 1.18;

}  // namespace

double text_width(std::string_view text, double height) {
    double hundredths = 0;
    for (char c : text) {
        const uint8_t code = uint8_t(c);
        hundredths += code >= 32 && code < 127 ? advances[code - 32] : widest_advance;
    }
    return hundredths / 100 * office_scale * height;
}

std::array<ChartPoint, 4> text_box(const ChartText& t) {
    const double w = text_width(t.text, t.height), h = t.height;
    const double along0 = t.align == TextAlign::left ? 0 : t.align == TextAlign::centre ? -w / 2 : -w;
    const double across0 = t.base == TextBase::bottom ? 0 : t.base == TextBase::middle ? -h / 2 : -h;
    const double a = t.angle * std::numbers::pi / 180;
    const double ux = std::cos(a), uy = std::sin(a);
    auto at = [&](double along, double across) {
        return ChartPoint{t.at.x + along * ux - across * uy, t.at.y + along * uy + across * ux};
    };
    return {at(along0, across0), at(along0 + w, across0), at(along0 + w, across0 + h), at(along0, across0 + h)};
}

}  // namespace vrx
