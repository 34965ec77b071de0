// The value axis of a chart: its two ends and its step, either as the
// graph's scale gives them or chosen to cover the data in round steps (1,
// 2 or 5 times a power of ten).
#pragma once

#include <string>
#include <vector>

#include "lib/graphs/graph_definition.h"

namespace vrx {

struct ValueAxis {
    double from = 0, to = 1, step = 0.2;
};

// The axis for data from low to high (low <= high). An end the scale gives
// is kept; an end it leaves empty is the data's, rounded out to the step.
// Given ends that leave nothing between them are both chosen. A step the
// scale gives is kept unless it is not above zero or would make more than
// max_ticks steps.
inline constexpr int max_ticks = 100;
ValueAxis choose_value_axis(double low, double high, const GraphScale& scale);

// The round step for a span: the smallest of 1, 2 and 5 times a power of
// ten that cuts the span into at most 10 steps.
double round_step(double span);

// The values at the axis's steps: the multiples of the step from its start
// to its end.
std::vector<double> axis_ticks(const ValueAxis& axis);

// A value as its step shows it: with as many decimals as the step has
// ("0.25" for a step of 0.05, "1000" for 500).
std::string tick_text(double value, double step);

}  // namespace vrx
