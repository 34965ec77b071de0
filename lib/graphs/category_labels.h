// The labels of a chart's categories, set so that no two collide, always
// level (an office suite's metafile import refuses a picture with a
// turned text): on one row at their full length when each fits its
// place; else on two staggered rows, every second label on the lower one,
// smaller as far as needed, and shortened (ending in ".") where one is
// still longer than its slot of two places (less at the axis's ends).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrx {

struct LabelPlan {
    std::vector<std::string> texts;  // the labels as they are shown
    double height = 0;
    size_t rows = 1;   // label k stands on row k % rows, from the axis down
    double step = 0;   // from one row's top to the next's
    double room = 0;   // how far the labels reach from the axis
};

inline constexpr double label_height = 60;
// The smallest height crowded labels are set at before they are shortened.
inline constexpr double smallest_label_height = 30;

// Labels for places `place` apart along a level axis, with at most `room`
// beside it, and `lead` and `trail` beyond its first and its last place's
// ends, where a staggered label may reach.
LabelPlan plan_level_axis_labels(const std::vector<std::string>& labels, double place, double room,
                                 double lead = 0, double trail = 0);
// Labels beside an upright axis, places `place` apart: level, as wide as
// `room` at most.
LabelPlan plan_upright_axis_labels(const std::vector<std::string>& labels, double place, double room);

// The text cut to fit the width at the height, ending in "." when cut;
// at least its first character.
std::string shortened_to(std::string_view text, double width, double height);

}  // namespace vrx
