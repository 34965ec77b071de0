// Setting category labels apart.
#include "lib/graphs/category_labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/graphs/chart_picture.h"

namespace vrx {

namespace {

// The share of a place a level label may take, and the space between two
// angled labels as a share of their height.
constexpr double level_share = 0.9;
constexpr double angled_gap = 1.3;

double widest(const std::vector<std::string>& texts, double height) {
    double w = 0;
    for (const std::string& t : texts) w = std::max(w, text_width(t, height));
    return w;
}

}  // namespace

std::string shortened_to(std::string_view text, double width, double height) {
    if (text_width(text, height) <= width) return std::string(text);
    size_t keep = size_t(std::floor(width / (character_width * height) + 1e-9));
    keep = keep > 1 ? keep - 1 : 1;
    if (keep >= text.size()) return std::string(text);
    // Blanks before the point would hide the cut.
    std::string cut(text.substr(0, keep));
    while (cut.size() > 1 && cut.back() == ' ') cut.pop_back();
    return cut + ".";
}

LabelPlan plan_level_axis_labels(const std::vector<std::string>& labels, double place, double room, double lead) {
    LabelPlan plan;
    plan.height = std::min(label_height, room / 1.5);
    if (widest(labels, plan.height) <= place * level_share) {
        plan.texts = labels;
        plan.room = plan.height * 1.5;
        return plan;
    }
    // At an angle a, labels a place apart stand place * sin(a) apart
    // across their lines.
    const double s = std::sin(label_angle * std::numbers::pi / 180);
    plan.angle = label_angle;
    plan.height = std::min(label_height, place * s / angled_gap);
    const double longest = std::max(0.0, room / s - plan.height);
    for (size_t k = 0; k < labels.size(); ++k) {
        const double back = (lead + place * double(k)) / std::cos(label_angle * std::numbers::pi / 180);
        plan.texts.push_back(shortened_to(labels[k], std::min(longest, back), plan.height));
    }
    plan.room = (widest(plan.texts, plan.height) + plan.height) * s + plan.height * 0.5;
    return plan;
}

LabelPlan plan_upright_axis_labels(const std::vector<std::string>& labels, double place, double room) {
    LabelPlan plan;
    plan.height = std::min(label_height, place / angled_gap);
    for (const std::string& label : labels) plan.texts.push_back(shortened_to(label, room, plan.height));
    plan.room = widest(plan.texts, plan.height);
    return plan;
}

}  // namespace vrx
