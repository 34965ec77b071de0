// The labels of a chart's categories, set so that no two collide: level
// at their full length when each fits its place; else at an angle, small
// enough that neighbours stay apart, and shortened (ending in ".") where
// one is longer than the room beside the axis.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrx {

struct LabelPlan {
    std::vector<std::string> texts;  // the labels as they are shown
    double height = 0;
    double angle = 0;  // degrees counter-clockwise: 0 level, else rising to the right, ending at its place
    double room = 0;   // how far the labels reach from the axis
};

inline constexpr double label_height = 60;
inline constexpr double label_angle = 45;

// Labels for places `place` apart along a level axis, with at most `room`
// beside it and `lead` between the first place and the page's margin (an
// angled label reaches back toward the margin).
LabelPlan plan_level_axis_labels(const std::vector<std::string>& labels, double place, double room, double lead);
// Labels beside an upright axis, places `place` apart: level, as wide as
// `room` at most.
LabelPlan plan_upright_axis_labels(const std::vector<std::string>& labels, double place, double room);

// The text cut to fit the width at the height, ending in "." when cut;
// at least its first character.
std::string shortened_to(std::string_view text, double width, double height);

}  // namespace vrx
