// Choosing the value axis in round steps.
#include "lib/graphs/value_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vrx {

namespace {

constexpr int target_steps = 10;

// Decimals enough to show multiples of the step exactly (at most 6).
int decimals_of(double step) {
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) return d;
    }
    return 6;
}

}  // namespace

double round_step(double span) {
    if (!(span > 0)) return 1;
    const double raw = span / target_steps;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

ValueAxis choose_value_axis(double low, double high, const GraphScale& scale) {
    double lo = scale.from.value_or(low), hi = scale.to.value_or(high);
    bool from_given = scale.from.has_value(), to_given = scale.to.has_value();
    if (!(lo < hi) && (from_given || to_given)) {
        // Given ends that leave nothing between them give way to the data.
        lo = low;
        hi = high;
        from_given = to_given = false;
    }
    if (!(lo < hi)) {
        // One value alone, or none: an axis around it.
        const double half = lo == 0 ? 1 : std::fabs(lo) / 2;
        lo = lo == 0 ? 0 : lo - half;
        hi = hi + half;
    }
    double step = round_step(hi - lo);
    if (scale.step && *scale.step > 0 && (hi - lo) / *scale.step <= max_ticks) step = *scale.step;
    ValueAxis axis;
    axis.step = step;
    axis.from = from_given ? lo : std::floor(lo / step + 1e-9) * step;
    axis.to = to_given ? hi : std::ceil(hi / step - 1e-9) * step;
    if (!(axis.from < axis.to)) axis.to = axis.from + step;
    return axis;
}

std::vector<double> axis_ticks(const ValueAxis& axis) {
    std::vector<double> ticks;
    const double span = axis.to - axis.from;
    // At whole multiples of the step, so that zero has its line and its
    // figure whatever end the scale gives.
    const double first = std::ceil(axis.from / axis.step - 1e-9) * axis.step;
    for (int k = 0; k <= max_ticks + 1; ++k) {
        const double v = first + k * axis.step;
        if (v > axis.to + span * 1e-9) break;
        ticks.push_back(std::fabs(v) < axis.step * 1e-9 ? 0 : v);
    }
    return ticks;
}

std::string tick_text(double value, double step) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals_of(step), value);
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // never "-0"
    return text;
}

}  // namespace vrx
