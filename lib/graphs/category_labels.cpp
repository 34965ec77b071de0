// Setting category labels apart.
#include "lib/graphs/category_labels.h"

#include <algorithm>

#include "lib/graphs/chart_picture.h"

namespace vrx {

namespace {

// The share of a place (or a staggered label's slot of two) a level label
// may take, the space between two rows as a share of their height, and
// between two labels beside an upright axis.
constexpr double level_share = 0.9;
constexpr double row_step = 1.5;
constexpr double upright_gap = 1.3;

double widest(const std::vector<std::string>& texts, double height) {
    double w = 0;
    for (const std::string& t : texts) w = std::max(w, text_width(t, height));
    return w;
}

}  // namespace

std::string shortened_to(std::string_view text, double width, double height) {
    if (text_width(text, height) <= width + 1e-9) return std::string(text);
    const double room = width - text_width(".", height);
    size_t keep = 1;
    while (keep + 1 < text.size() && text_width(text.substr(0, keep + 1), height) <= room + 1e-9) ++keep;
    // Blanks before the point would hide the cut.
    std::string cut(text.substr(0, keep));
    while (cut.size() > 1 && cut.back() == ' ') cut.pop_back();
    return cut + ".";
}

LabelPlan plan_level_axis_labels(const std::vector<std::string>& labels, double place, double room, double lead,
                                 double trail) {
    LabelPlan plan;
    plan.height = std::min(label_height, room / row_step);
    plan.step = plan.height * row_step;
    if (widest(labels, plan.height) <= place * level_share) {
        plan.texts = labels;
        plan.room = plan.step;
        return plan;
    }
    // Staggered, a label has the room of two places, or less where it
    // would reach past the room beyond the axis's ends: as large as every
    // label then fits, down to the smallest height; beyond it shortened.
    plan.rows = 2;
    const size_t n = labels.size();
    std::vector<double> slots;
    for (size_t k = 0; k < n; ++k) {
        const double before = (double(k) + 0.5) * place + lead, after = (double(n - k) - 0.5) * place + trail;
        slots.push_back(2 * std::min({place * level_share, before, after}));
    }
    const double full = std::min(label_height, room / (2 * row_step));
    double scale = 1;
    for (size_t k = 0; k < n; ++k)
        if (const double w = text_width(labels[k], full); w > slots[k]) scale = std::min(scale, slots[k] / w);
    plan.height = std::min(full, std::max(smallest_label_height, full * scale));
    plan.step = plan.height * row_step;
    for (size_t k = 0; k < n; ++k) plan.texts.push_back(shortened_to(labels[k], slots[k], plan.height));
    plan.room = 2 * plan.step;
    return plan;
}

LabelPlan plan_upright_axis_labels(const std::vector<std::string>& labels, double place, double room) {
    LabelPlan plan;
    plan.height = std::min(label_height, place / upright_gap);
    for (const std::string& label : labels) plan.texts.push_back(shortened_to(label, room, plan.height));
    plan.room = widest(plan.texts, plan.height);
    return plan;
}

}  // namespace vrx
