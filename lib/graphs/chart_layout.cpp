// Laying a graph out on the page: the titles at the top, the footnote at
// the bottom, the legend in its place, and the plot in the room left.
#include "lib/graphs/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/graphs/category_labels.h"

namespace vrx {

namespace {

// In page units, y upwards. On the page of 4000 by 3000 the first free box is therefore 3800 wide
// (100 to 3900) and 2730 high (170 to 2900).
constexpr double margin = 100, gap = 40;
// The page's foot is kept higher: an office suite sets a text about two
// of its heights below its point, and the lowest texts (the footnote, the
// labels' axis title) must still stand whole on its page.
constexpr double foot = 170;
// The largest heights, not fixed ones: titles shrink to fit the width and legend entries to fit
// their block. Only the tick figures are set at exactly their height, so the room kept for them
// can be worked out beforehand.
constexpr double title_height = 130, subtitle_height = 90, footnote_height = 60, axis_title_height = 70,
                 tick_height = 55, legend_height = 60;
// The share of a category's place its bars take, and a stacked bar's.
constexpr double bars_share = 0.8, stack_share = 0.6;
// The most of the page's width the upright axis's title takes beside it.
constexpr double side_title_share = 0.12;

// A free area of the page. Top is the larger y, so taking room from above lowers top and taking it
// from below raises bottom.
struct Box {
    double left = margin, bottom = foot, right = page_width - margin, top = page_height - margin;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

struct LegendEntry {
    std::string text;
    uint16_t colour = 0;
};

// The height at which a text fits the width, at most `height`.
double fitting_height(std::string_view text, double width, double height) {
    // Scales the height by the share of the width that is missing: a text 5000 wide at height 130
    // gets 130 * 3800 / 5000 = 98.8 in a width of 3800. This counts on text_width growing in
    // proportion to the height.
    const double w = text_width(text, height);
    return w > width ? height * width / w : height;
}

// A zero counts as a value here; only an empty cell does not. Here and below, each row must have
// an entry, filled or empty, for every series index.
bool any_value(const GraphDefinition& g, size_t s) {
    for (const GraphRow& row : g.rows)
        if (row.values[s]) return true;
    return false;
}

// Lays out one graph in a single pass. box_ is the free room: the titles and the legend each draw
// at its edges and move them inwards, so the order of the calls decides what stands outside what.
// The axis charts then copy it to a plot box, which they narrow for axis titles and labels, while
// the pie goes on narrowing box_ itself. Shapes gather in out_ in drawing order, later ones over
// earlier ones. run() moves out_ away, so an object serves for one run.
class Layout {
public:
    explicit Layout(const GraphDefinition& g) : g_(g) {}

    ChartLayout run();

private:
    // The decayed type names the variant's alternative outright, so a shape is stored as exactly
    // the type it was built as, with no conversion between alternatives.
    template <typename Shape>
    void add(Shape&& shape) {
        out_.picture.shapes.emplace_back(std::in_place_type<std::decay_t<Shape>>, std::forward<Shape>(shape));
    }
    // An empty string adds no shape, so callers can pass on blank category labels without testing
    // them.
    void text(ChartPoint at, std::string s, double height, TextAlign align, TextBase base, uint16_t colour,
              ChartRole role) {
        if (s.empty()) return;
        add(ChartText{at, std::move(s), height, align, base, 0, colour, role});
    }
    void titles();
    void legend(const std::vector<LegendEntry>& entries);
    std::vector<LegendEntry> series_entries() const;

    void side_title(Box& plot, const std::string& title);
    void axes_chart();
    void horizontal_chart();
    void pie();
    // The data's range as the chart type sums it; zero included but for lines.
    std::pair<double, double> data_range() const;
    // For the grid and the bars, level means that the values run from left to right and the
    // categories from top to bottom.
    void value_grid(const Box& plot, const ValueAxis& axis, bool level);
    void bars(const Box& plot, const ValueAxis& axis, bool level);
    void stacked_bars(const Box& plot, const ValueAxis& axis);
    void lines(const Box& plot, const ValueAxis& axis);
    void areas(const Box& plot, const ValueAxis& axis);

    // Held by reference: the graph must outlive the layout.
    const GraphDefinition& g_;
    ChartLayout out_;
    Box box_;
};

// Where a value stands along an axis of the given length from its start,
// the value held inside the axis.
double along(const ValueAxis& axis, double v, double start, double length) {
    // The axis must not be empty, as its length is the divisor. On an axis from 0 to 200 that
    // starts at 1000 and is 2000 long, 50 stands at 1500, and 250 is held at the end, 3000.
    v = std::clamp(v, axis.from, axis.to);
    return start + (v - axis.from) / (axis.to - axis.from) * length;
}

// The value bars grow from: zero when the axis holds it, else the end nearest to zero. An axis
// from 20 to 80 gives 20, one from -80 to -20 gives -20.
double axis_base(const ValueAxis& axis) { return std::clamp(0.0, axis.from, axis.to); }

// Square, triangle pointing up, diamond, triangle pointing down, then the same again: series 4 has
// the square of series 0 and differs from it by colour alone. The size is the marker's full width.
std::vector<ChartPoint> marker(ChartPoint at, double size, size_t s) {
    const double r = size / 2;
    switch (s % 4) {
    case 0: return {{at.x - r, at.y - r}, {at.x + r, at.y - r}, {at.x + r, at.y + r}, {at.x - r, at.y + r}};
    case 1: return {{at.x - r, at.y - r}, {at.x + r, at.y - r}, {at.x, at.y + r}};
    case 2: return {{at.x, at.y - r}, {at.x + r, at.y}, {at.x, at.y + r}, {at.x - r, at.y}};
    default: return {{at.x - r, at.y + r}, {at.x + r, at.y + r}, {at.x, at.y - r}};
    }
}

}  // namespace

// Counts from 1 for the reader: the unnamed series at index 2 is "Series 3". An index past the
// list gets a number too. This and row_caption stand outside the unnamed namespace, which is
// closed and reopened around them, so other files can link to them.
std::string series_caption(const GraphDefinition& g, size_t s) {
    return s < g.series.size() && !g.series[s].name.empty() ? g.series[s].name : "Series " + std::to_string(s + 1);
}

// Used for the pie's legend. The axis charts show the row's own label instead, so a row without
// one stays blank there.
std::string row_caption(const GraphDefinition& g, size_t r) {
    return r < g.rows.size() && !g.rows[r].label.empty() ? g.rows[r].label : "Row " + std::to_string(r + 1);
}

namespace {

void Layout::titles() {
    const double width = box_.width();
    auto top_line = [&](const std::string& s, double height, uint16_t colour) {
        if (s.empty()) return;
        const double h = fitting_height(s, width, height);
        text({page_width / 2, box_.top}, s, h, TextAlign::centre, TextBase::top, colour, ChartRole::title);
        // The space below a line is a share of its nominal height, even when the text was shrunk:
        // a title at 130 takes 130 + 52, one shrunk to 98.8 takes 98.8 + 52.
        box_.top -= h + height * 0.4;
    };
    // The title goes first, as each line hangs from the top the line before has left.
    top_line(g_.title, title_height, g_.colours.title);
    top_line(g_.subtitle, subtitle_height, g_.colours.subtitle);
    if (!g_.footnote.empty()) {
        const double h = fitting_height(g_.footnote, width, footnote_height);
        text({box_.left, box_.bottom}, g_.footnote, h, TextAlign::left, TextBase::bottom, g_.colours.footnote,
             ChartRole::title);
        box_.bottom += h + gap;
    }
    box_.top -= gap;
}

std::vector<LegendEntry> Layout::series_entries() const {
    std::vector<LegendEntry> entries;
    // A series with neither name nor value is left out, but the others keep their number: with the
    // second one dropped, an unnamed third is still "Series 3".
    for (size_t s = 0; s < g_.series.size(); ++s)
        if (!g_.series[s].name.empty() || any_value(g_, s)) entries.push_back({series_caption(g_, s), g_.series[s].colour});
    return entries;
}

void Layout::legend(const std::vector<LegendEntry>& entries) {
    if (g_.legend == LegendPlace::none || entries.empty()) return;
    const size_t n = entries.size();
    double widest = 0;
    for (const LegendEntry& e : entries) widest = std::max(widest, text_width(e.text, legend_height));
    // y is the entry's top. At h = 60 the colour square is 48 wide, starting 6 below y, and the
    // text starts 78 to the right of x. The columns' widths below count on that offset of 1.3 h.
    auto entry = [&](double x, double y, double h, double text_room, const LegendEntry& e) {
        add(ChartRectangle{{x, y - h * 0.9}, {x + h * 0.8, y - h * 0.1}, e.colour, ChartRole::legend});
        text({x + h * 1.3, y}, shortened_to(e.text, text_room, h), h, TextAlign::left, TextBase::top, g_.colours.axes,
             ChartRole::legend);
    };
    if (g_.legend == LegendPlace::right) {
        // At most a quarter of the page; longer texts are shortened by entry().
        const double width = std::min(page_width * 0.25, widest + legend_height * 1.3);
        // Entries are 1.4 h apart, so h shrinks until all n fit the free height: 50 entries in
        // 2730 get 39. The column keeps its width, so smaller texts have more room in it.
        const double h = std::min(legend_height, box_.height() / (double(n) * 1.4));
        const double x = box_.right - width;
        for (size_t k = 0; k < n; ++k)
            entry(x, box_.top - double(k) * h * 1.4, h, width - h * 1.3, entries[k]);
        box_.right = x - gap * 2;
        return;
    }
    // A row of columns above or below the plot, as many rows as needed.
    const double column = std::min(box_.width(), widest + legend_height * 2.3);
    // With 3800 free and columns of 900 there are 4, and 10 entries then need 3 rows, rounded up.
    const size_t columns = std::max<size_t>(1, size_t(box_.width() / column));
    const size_t rows = (n + columns - 1) / columns;
    // The block may take a quarter of the page's height at most, 750: 3 rows keep the full 60,
    // while 12 rows shrink to about 44.6.
    const double h = std::min(legend_height, page_height * 0.25 / (double(rows) * 1.4));
    const double block = double(rows) * h * 1.4;
    const double top = g_.legend == LegendPlace::top ? box_.top : box_.bottom + block;
    // Filled row by row, left to right: k % columns is the column, k / columns the row.
    for (size_t k = 0; k < n; ++k)
        entry(box_.left + double(k % columns) * column, top - double(k / columns) * h * 1.4, h,
              column - h * 2.3, entries[k]);
    if (g_.legend == LegendPlace::top) box_.top -= block + gap;
    else box_.bottom += block + gap;
}

std::pair<double, double> Layout::data_range() const {
    const bool lines_only = g_.type == ChartType::lines;
    // Lines start from an inverted, empty range, so values from 100 to 120 give just that; the
    // other types start at zero and give 0 to 120.
    double lo = lines_only ? INFINITY : 0, hi = lines_only ? -INFINITY : 0;
    auto take = [&](double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    const size_t ns = g_.series.size();
    for (const GraphRow& row : g_.rows) {
        if (g_.type == ChartType::stacked_bars) {
            // Positive and negative values pile up apart, as stacked_bars draws them: 5, -3 and 4
            // reach up to 9 and down to -3.
            double up = 0, down = 0;
            for (size_t s = 0; s < ns; ++s)
                if (row.values[s]) (*row.values[s] >= 0 ? up : down) += *row.values[s];
            take(up);
            take(down);
        } else if (g_.type == ChartType::areas) {
            // Every partial sum counts, not just the last, as areas() draws an edge at each: 5, -8
            // and 4 pass through 5, -3 and 1, so the range must hold -3 to 5.
            double sum = 0;
            for (size_t s = 0; s < ns; ++s)
                if (row.values[s]) take(sum += *row.values[s]);
        } else {
            for (size_t s = 0; s < ns; ++s)
                if (row.values[s]) take(*row.values[s]);
        }
    }
    // Only lines can get here, and the infinities must not reach the choice of the axis.
    if (lo > hi) return {0, 0};  // no values
    return {lo, hi};
}

// Must run before the data is drawn, so that bars, areas and lines cover the grid.
void Layout::value_grid(const Box& plot, const ValueAxis& axis, bool level) {
    const std::vector<double> ticks = axis_ticks(axis);
    const double length = level ? plot.width() : plot.height();
    const double spacing = length * axis.step / (axis.to - axis.from);
    double widest = 0;
    for (double v : ticks) widest = std::max(widest, text_width(tick_text(v, axis.step), tick_height));
    const double needed = level ? widest + gap : tick_height * 1.3;
    // Shows every so-manieth figure when ticks are too close: figures needing 71.5 with ticks 50
    // apart give 1.43, so every second is shown. The small subtraction keeps a ratio of just 1
    // from being rounded up to 2. Grid lines are drawn for all ticks regardless.
    const size_t every = std::max<size_t>(1, size_t(std::ceil(needed / spacing - 1e-9)));
    for (size_t k = 0; k < ticks.size(); ++k) {
        const double at = along(axis, ticks[k], level ? plot.left : plot.bottom, length);
        if (level) add(ChartPolyline{{{at, plot.bottom}, {at, plot.top}}, g_.colours.axes, 1, ChartRole::grid});
        else add(ChartPolyline{{{plot.left, at}, {plot.right, at}}, g_.colours.axes, 1, ChartRole::grid});
        if (k % every != 0) continue;
        if (level)
            text({at, plot.bottom - gap / 2}, tick_text(ticks[k], axis.step), tick_height, TextAlign::centre,
                 TextBase::top, g_.colours.axes, ChartRole::tick_label);
        else
            text({plot.left - gap / 2, at}, tick_text(ticks[k], axis.step), tick_height, TextAlign::right,
                 TextBase::middle, g_.colours.axes, ChartRole::tick_label);
    }
    // The axes: the value axis's line, and the categories' line at zero
    // (or the end of the scale nearest it).
    const double base = along(axis, axis_base(axis), level ? plot.left : plot.bottom, length);
    if (level) {
        add(ChartPolyline{{{plot.left, plot.bottom}, {plot.right, plot.bottom}}, g_.colours.axes, 2, ChartRole::axis});
        add(ChartPolyline{{{base, plot.bottom}, {base, plot.top}}, g_.colours.axes, 2, ChartRole::axis});
    } else {
        add(ChartPolyline{{{plot.left, plot.bottom}, {plot.left, plot.top}}, g_.colours.axes, 2, ChartRole::axis});
        add(ChartPolyline{{{plot.left, base}, {plot.right, base}}, g_.colours.axes, 2, ChartRole::axis});
    }
}

// The title of the upright axis, level at the plot's left (no text of a
// chart turns), as wide as a share of the page at most.
void Layout::side_title(Box& plot, const std::string& title) {
    if (title.empty()) return;
    // The share is 480 units; a longer title is set smaller, not cut.
    const double h = fitting_height(title, page_width * side_title_share, axis_title_height);
    const double w = text_width(title, h);
    text({plot.left + w / 2, (plot.bottom + plot.top) / 2}, title, h, TextAlign::centre, TextBase::middle,
         g_.colours.axes, ChartRole::axis_title);
    // Moves the caller's plot edge, so this must come before anything is placed by plot.left. The
    // title itself is centred on the height the plot has at the call, before labels are taken off
    // below.
    plot.left += w + gap;
}

void Layout::axes_chart() {
    const auto [lo, hi] = data_range();
    const ValueAxis axis = choose_value_axis(lo, hi, g_.scale);
    // A copy, as the category labels below still need the edges of box_.
    Box plot = box_;
    side_title(plot, g_.value_title);
    double widest = 0;
    for (double v : axis_ticks(axis)) widest = std::max(widest, text_width(tick_text(v, axis.step), tick_height));
    // Found before the places are shared out, as it settles the plot's width. value_grid sets the
    // figures half a gap left of the axis, which leaves the other half beyond them.
    plot.left += widest + gap;
    if (!g_.category_title.empty()) {
        const double h = fitting_height(g_.category_title, plot.width(), axis_title_height);
        text({(plot.left + plot.right) / 2, plot.bottom}, g_.category_title, h, TextAlign::centre, TextBase::bottom,
             g_.colours.axes, ChartRole::axis_title);
        plot.bottom += h + gap;
    }
    const size_t n = g_.rows.size();
    if (n > 0) {
        const double place = plot.width() / double(n);
        std::vector<std::string> labels;
        for (const GraphRow& row : g_.rows) labels.push_back(row.label);
        // The labels may take 0.3 of the height. Staggered ones may reach left under the tick
        // figures and the side title, as far as the edge of box_; on the right the plot already
        // ends there, so the trail is 0.
        const LabelPlan plan =
            plan_level_axis_labels(labels, place, plot.height() * 0.3, plot.left - box_.left, box_.right - plot.right);
        for (size_t r = 0; r < n; ++r)
            text({plot.left + place * (double(r) + 0.5), plot.bottom + plan.room - plan.step * double(r % plan.rows)},
                 plan.texts[r], plan.height, TextAlign::centre, TextBase::top, g_.colours.axes,
                 ChartRole::category_label);
        // Half a tick label's height kept clear under the axis: the lowest
        // tick's figures reach down into it.
        plot.bottom += plan.room + tick_height / 2 + gap / 2;
    }
    value_grid(plot, axis, false);
    // Recorded once the plot has its final edges, the same ones the grid and the data use.
    out_.frame = {{plot.left, plot.bottom}, {plot.right, plot.top}, axis, false};
    if (g_.type == ChartType::stacked_bars) stacked_bars(plot, axis);
    else if (g_.type == ChartType::lines) lines(plot, axis);
    else if (g_.type == ChartType::areas) areas(plot, axis);
    else bars(plot, axis, false);
}

void Layout::horizontal_chart() {
    const auto [lo, hi] = data_range();
    const ValueAxis axis = choose_value_axis(lo, hi, g_.scale);
    Box plot = box_;
    side_title(plot, g_.category_title);
    if (!g_.value_title.empty()) {
        const double h = fitting_height(g_.value_title, plot.width(), axis_title_height);
        text({(plot.left + plot.right) / 2, plot.bottom}, g_.value_title, h, TextAlign::centre, TextBase::bottom,
             g_.colours.axes, ChartRole::axis_title);
        plot.bottom += h + gap;
    }
    // Room for the figures: value_grid hangs them half a gap below the new bottom, so of these 95
    // units 20 stay clear above them and 20 below.
    plot.bottom += tick_height + gap;
    // The last tick's figures stand half beyond the plot's end.
    double widest = 0;
    for (double v : axis_ticks(axis)) widest = std::max(widest, text_width(tick_text(v, axis.step), tick_height));
    plot.right -= widest / 2;
    const size_t n = g_.rows.size();
    if (n > 0) {
        const double place = plot.height() / double(n);
        std::vector<std::string> labels;
        for (const GraphRow& row : g_.rows) labels.push_back(row.label);
        const LabelPlan plan = plan_upright_axis_labels(labels, place, plot.width() * 0.25);
        // plan.room is the widest label after shortening, so short labels take less than the
        // quarter of the width allowed.
        plot.left += plan.room + gap;
        // Row 0 is at the top, counted downwards as in bars(), so that labels and bars meet.
        for (size_t r = 0; r < n; ++r)
            text({plot.left - gap / 2, plot.top - place * (double(r) + 0.5)}, plan.texts[r], plan.height,
                 TextAlign::right, TextBase::middle, g_.colours.axes, ChartRole::category_label);
    }
    value_grid(plot, axis, true);
    out_.frame = {{plot.left, plot.bottom}, {plot.right, plot.top}, axis, true};
    bars(plot, axis, true);
}

void Layout::bars(const Box& plot, const ValueAxis& axis, bool level) {
    const size_t n = g_.rows.size(), ns = g_.series.size();
    if (n == 0 || ns == 0) return;
    const double place = (level ? plot.height() : plot.width()) / double(n);
    // The bars of a row stand side by side without space: a place of 1000 with 4 series has bars
    // of 200 from 100 to 900.
    const double bar = place * bars_share / double(ns);
    const double length = level ? plot.width() : plot.height();
    const double start = level ? plot.left : plot.bottom;
    const double base = along(axis, axis_base(axis), start, length);
    for (size_t r = 0; r < n; ++r)
        for (size_t s = 0; s < ns; ++s) {
            // The slot stays blank, so the row's other series keep their positions.
            if (!g_.rows[r].values[s]) continue;
            const double end = along(axis, *g_.rows[r].values[s], start, length);
            // No bar for a value at the base, nor for one that the axis's limits hold there: 10 on
            // an axis from 20 to 80.
            if (end == base) continue;
            const double across = place * (double(r) + (1 - bars_share) / 2) + bar * double(s);
            const double a = std::min(base, end), b = std::max(base, end);
            if (level)  // the first row at the top
                add(ChartRectangle{{a, plot.top - across - bar}, {b, plot.top - across}, g_.series[s].colour});
            else
                add(ChartRectangle{{plot.left + across, a}, {plot.left + across + bar, b}, g_.series[s].colour});
        }
}

void Layout::stacked_bars(const Box& plot, const ValueAxis& axis) {
    const size_t n = g_.rows.size();
    if (n == 0) return;
    const double place = plot.width() / double(n);
    for (size_t r = 0; r < n; ++r) {
        const double x = plot.left + place * (double(r) + (1 - stack_share) / 2);
        double up = 0, down = 0;
        for (size_t s = 0; s < g_.series.size(); ++s) {
            if (!g_.rows[r].values[s]) continue;
            const double v = *g_.rows[r].values[s];
            // Each sign has its own pile: 5, -3 and 4 give pieces from 0 to 5, 0 to -3 and 5 to 9.
            // The sums stay unclamped and only the positions are held in the axis, so a piece
            // wholly beyond its end has no length and is not drawn.
            double& sum = v >= 0 ? up : down;
            const double a = along(axis, sum, plot.bottom, plot.height());
            sum += v;
            const double b = along(axis, sum, plot.bottom, plot.height());
            if (a != b)
                add(ChartRectangle{{x, std::min(a, b)}, {x + place * stack_share, std::max(a, b)},
                                   g_.series[s].colour});
        }
    }
}

void Layout::lines(const Box& plot, const ValueAxis& axis) {
    const size_t n = g_.rows.size();
    if (n == 0) return;
    const double place = plot.width() / double(n);
    // Markers shrink with the places so that neighbours stay apart: 24 for places of 60, 40 from
    // places of 100 on.
    const double size = std::min(40.0, place * 0.4);
    for (size_t s = 0; s < g_.series.size(); ++s) {
        std::vector<ChartPoint> run;
        auto close_run = [&] {
            // A run of one value has no line and shows by its marker alone.
            if (run.size() >= 2) add(ChartPolyline{run, g_.series[s].colour, 3, ChartRole::line});
            run.clear();
        };
        std::vector<ChartPoint> marks;
        for (size_t r = 0; r < n; ++r) {
            if (!g_.rows[r].values[s]) {
                close_run();  // an empty cell breaks the line
                continue;
            }
            const ChartPoint p{plot.left + place * (double(r) + 0.5),
                               along(axis, *g_.rows[r].values[s], plot.bottom, plot.height())};
            run.push_back(p);
            marks.push_back(p);
        }
        // The last run has no empty cell after it to close it. The markers follow, so they lie
        // over their own line.
        close_run();
        for (ChartPoint p : marks) add(ChartPolygon{marker(p, size, s), g_.series[s].colour, ChartRole::marker});
    }
}

void Layout::areas(const Box& plot, const ValueAxis& axis) {
    const size_t n = g_.rows.size();
    if (n == 0) return;
    const double place = plot.width() / double(n);
    // The top of the pile at each row, carried from series to series. An empty cell leaves it as
    // it is, and the next series there rests on the same sum.
    std::vector<double> sums(n, 0.0);
    for (size_t s = 0; s < g_.series.size(); ++s) {
        size_t r = 0;
        while (r < n) {
            if (!g_.rows[r].values[s]) {
                ++r;
                continue;
            }
            // One run of values: the area between the sums below and the sums with them.
            std::vector<ChartPoint> upper, lower;
            for (; r < n && g_.rows[r].values[s]; ++r) {
                const double x = plot.left + place * (double(r) + 0.5);
                lower.push_back({x, along(axis, sums[r], plot.bottom, plot.height())});
                sums[r] += *g_.rows[r].values[s];
                upper.push_back({x, along(axis, sums[r], plot.bottom, plot.height())});
            }
            // A single value has no width to fill, so it becomes an upright stroke from the old
            // sum to the new.
            if (upper.size() == 1) {
                add(ChartPolyline{{lower[0], upper[0]}, g_.series[s].colour, 3, ChartRole::area});
                continue;
            }
            // Out along the upper edge and back along the lower one in reverse, which makes one
            // closed ring.
            std::vector<ChartPoint> outline = upper;
            outline.insert(outline.end(), lower.rbegin(), lower.rend());
            add(ChartPolygon{outline, g_.series[s].colour, ChartRole::area});
        }
    }
}

void Layout::pie() {
    // The list's size stands for "none found". The search stops at the first series with a
    // positive value, the only one the pie shows; its empty, zero and negative cells are passed
    // over.
    size_t series = g_.series.size();
    for (size_t s = 0; s < g_.series.size() && series == g_.series.size(); ++s)
        for (const GraphRow& row : g_.rows)
            if (row.values[s] && *row.values[s] > 0) {
                series = s;
                break;
            }
    std::vector<LegendEntry> entries;
    std::vector<std::pair<size_t, double>> slices;
    double total = 0;
    if (series < g_.series.size())
        for (size_t r = 0; r < g_.rows.size(); ++r)
            if (g_.rows[r].values[series] && *g_.rows[r].values[series] > 0) {
                slices.push_back({r, *g_.rows[r].values[series]});
                total += *g_.rows[r].values[series];
            }
    // A share too small to make an angle has no slice.
    std::erase_if(slices, [&](const std::pair<size_t, double>& slice) { return !(slice.second / total * 360 > 0); });
    // By row, not by slice, so a row left out does not shift the colours of those after it.
    auto colour_of = [&](size_t r) { return r < g_.series.size() ? g_.series[r].colour : default_series_colour(r); };
    for (const auto& [r, v] : slices) {
        char share[16];
        // Each share is rounded by itself, so they need not add up to 100: three equal slices show
        // 33% each.
        std::snprintf(share, sizeof share, " %.0f%%", v / total * 100);
        entries.push_back({row_caption(g_, r) + share, colour_of(r)});
    }
    // Before the radius is worked out, as the legend takes its room from box_.
    legend(entries);
    if (series < g_.series.size() && !g_.series[series].name.empty()) {
        const double h = fitting_height(g_.series[series].name, box_.width(), axis_title_height);
        text({(box_.left + box_.right) / 2, box_.bottom}, g_.series[series].name, h, TextAlign::centre,
             TextBase::bottom, g_.colours.axes, ChartRole::axis_title);
        box_.bottom += h + gap;
    }
    const double radius = std::min(box_.width(), box_.height()) / 2;
    const ChartPoint centre{(box_.left + box_.right) / 2, (box_.bottom + box_.top) / 2};
    // The square around the circle, with no value axis.
    out_.frame = {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}, std::nullopt, false};
    double start = 0;
    for (const auto& [r, v] : slices) {
        // In degrees, clockwise from the top: values 1 and 3 give 0 to 90 and 90 to 360. A lone
        // value sweeps the full 360, which the device draws as a circle.
        const double sweep = v / total * 360;
        add(ChartSlice{centre, radius, start, sweep, colour_of(r)});
        start += sweep;
    }
}

ChartLayout Layout::run() {
    // Before any legend, so that the legend starts below the titles and above the footnote. The
    // pie sets its own legend, as its entries are slices, not series.
    titles();
    if (g_.type == ChartType::pie) {
        pie();
        return std::move(out_);
    }
    legend(series_entries());
    if (g_.type == ChartType::horizontal_bars) horizontal_chart();
    else axes_chart();
    return std::move(out_);
}

}  // namespace

// The layout is a temporary that ends with this statement; the result has been moved out of it and
// holds no reference to it.
ChartLayout lay_out_chart(const GraphDefinition& graph) { return Layout(graph).run(); }

}  // namespace vrx
