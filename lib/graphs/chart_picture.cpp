// The room a text takes on the page.
#include "lib/graphs/chart_picture.h"

#include <cmath>
#include <numbers>

namespace vrx {

double text_width(std::string_view text, double height) { return double(text.size()) * character_width * height; }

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
