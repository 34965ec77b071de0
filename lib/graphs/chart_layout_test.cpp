// Charts laid out right: an axis in round steps that covers the data, bars
// and slices in proportion, lines through every value, labels and legend
// entries that never run into one another, everything on the page.
#include "lib/graphs/chart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/graphs/category_labels.h"

namespace vrx {
namespace {

using Values = std::vector<std::vector<std::optional<double>>>;  // rows of series

// The first row's width sets how many series there are, so every row passed in should be as wide;
// with no rows at all, the count of names sets it. Names beyond that count are dropped, and absent
// ones become S1, S2 and so on.
GraphDefinition graph_of(ChartType type, const Values& values, std::vector<std::string> labels = {},
                         std::vector<std::string> names = {}) {
    GraphDefinition g;
    g.type = type;
    g.title = "Title";
    g.category_title = "Categories";
    g.value_title = "Values";
    const size_t ns = values.empty() ? names.size() : values[0].size();
    for (size_t s = 0; s < ns; ++s)
        g.series.push_back({s < names.size() ? names[s] : "S" + std::to_string(s + 1), default_series_colour(s)});
    // An empty cell is assigned like a filled one, so a test can put a gap at a chosen row and
    // series.
    for (size_t r = 0; r < values.size(); ++r) {
        GraphRow row;
        // Only an absent label is made up here. One given as "" stays empty, which the pie test
        // relies on to see "Row 2" in the legend.
        row.label = r < labels.size() ? labels[r] : "R" + std::to_string(r + 1);
        for (size_t s = 0; s < values[r].size(); ++s) row.values[s] = values[r][s];
        g.rows.push_back(row);
    }
    return g;
}

// Shapes come back as copies in the order the picture holds them. Tests index into the result and
// match it to rows and series by counting, so that order matters to them. T has to be one of the
// picture's shape types and have a role.
template <typename T>
std::vector<T> shapes_of(const ChartLayout& layout, ChartRole role) {
    std::vector<T> found;
    // Type and role are both needed: a legend entry is a text and a rectangle that share the role
    // legend, and asking for one must not bring the other.
    for (const ChartShape& shape : layout.picture.shapes)
        if (const T* t = std::get_if<T>(&shape); t && t->role == role) found.push_back(*t);
    return found;
}

// Whether two convex outlines overlap: no axis of their edges separates them.
bool overlap(const std::vector<ChartPoint>& a, const std::vector<ChartPoint>& b) {
    // The edges of both outlines have to be tried, since the separating direction may belong to
    // either one. One direction with a gap is proof enough that they are apart; only when none has
    // a gap do they overlap.
    for (const std::vector<ChartPoint>* outline : {&a, &b})
        for (size_t i = 0; i < outline->size(); ++i) {
            // The modulo joins the last point back to the first, so the outline is closed without
            // repeating a point.
            const ChartPoint p = (*outline)[i], q = (*outline)[(i + 1) % outline->size()];
            // This is the edge turned by a right angle and not scaled to length one. An edge from
            // (0,0) to (4,0) gives (0,-4), so distances measured along it come out four times too
            // large, for both outlines alike.
            const double nx = q.y - p.y, ny = p.x - q.x;
            // Projects each point onto the direction and keeps the span the outline covers there.
            auto range = [&](const std::vector<ChartPoint>& o) {
                double lo = INFINITY, hi = -INFINITY;
                for (ChartPoint c : o) {
                    const double d = c.x * nx + c.y * ny;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = range(a);
            const auto [blo, bhi] = range(b);
            // The slack grows with the unscaled direction, so it means about the same distance on
            // the page for long and short edges. Outlines that merely touch count as apart: spans
            // 0 to 16 and 16 to 32 do not overlap.
            const double slack = 1e-6 * (std::fabs(nx) + std::fabs(ny));
            if (ahi <= blo + slack || bhi <= alo + slack) return false;
        }
    return true;
}

// The overlap check reads neighbouring points as edges, so the box's corners must come in order
// round it.
std::vector<ChartPoint> outline_of(const ChartText& t) {
    const auto box = text_box(t);
    return {box.begin(), box.end()};
}

// No two of the texts take the same room.
void expect_apart(const std::vector<ChartText>& texts, const char* what) {
    // Starting j after i compares each pair once and never a text with itself. The checks do not
    // stop at the first clash, so one run lists every colliding pair.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(outline_of(texts[i]), outline_of(texts[j])))
                << what << ": \"" << texts[i].text << "\" and \"" << texts[j].text << "\"";
}

void expect_on_page(const ChartLayout& layout) {
    // The page's edges belong to the page, so a shape may end exactly on one.
    auto inside = [](ChartPoint p) { return p.x >= 0 && p.x <= page_width && p.y >= 0 && p.y <= page_height; };
    for (const ChartShape& shape : layout.picture.shapes) {
        if (const auto* t = std::get_if<ChartText>(&shape)) {
            // All the corners of the box are tested, not just the point the text is placed at, so
            // a long text that starts on the page and runs off it is caught.
            for (ChartPoint p : text_box(*t)) EXPECT_TRUE(inside(p)) << "\"" << t->text << "\" leaves the page";
        } else if (const auto* r = std::get_if<ChartRectangle>(&shape)) {
            EXPECT_TRUE(inside(r->low) && inside(r->high));
        } else if (const auto* l = std::get_if<ChartPolyline>(&shape)) {
            for (ChartPoint p : l->points) EXPECT_TRUE(inside(p));
        } else if (const auto* s = std::get_if<ChartSlice>(&shape)) {
            // Tests the square round the whole circle, whatever the slice's sweep, so even a thin
            // slice needs room for the full pie.
            EXPECT_TRUE(inside({s->centre.x - s->radius, s->centre.y - s->radius}) &&
                        inside({s->centre.x + s->radius, s->centre.y + s->radius}));
        }
    }
}

// Round means 1, 2 or 5 times a power of ten: 0.05 is split into 0.01 times 5. The step must be
// above zero for the logarithm to exist.
bool is_round(double step) {
    // The small addition guards against a logarithm that lands just below a whole number. Without
    // it a step of 1000 could be read as 100 times 10, and 10 is not among the accepted factors.
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / power;
    return std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 5) < 1e-9;
}

TEST(ValueAxis, RoundStepsCoverTheData) {
    struct Case {
        double low, high;
        double from, to, step;
    };
    // Ends go outward to the next multiple of the step: -35 to 120 in steps of 20 gives -40 to
    // 120. Data of a single value still needs an axis with length, so 5 gets 2.5 to 7.5 and 0 gets
    // 0 to 1. Data from 1000 to 1010 stays there, as zero is not pulled in by the axis itself.
    const Case cases[] = {
        {0, 87, 0, 90, 10},         {0, 100, 0, 100, 10},      {-35, 120, -40, 120, 20},
        {0, 0.37, 0, 0.4, 0.05},    {-7, 0, -7, 0, 1},         {0, 1234567, 0, 1400000, 200000},
        {1000, 1010, 1000, 1010, 1}, {0, 0, 0, 1, 0.1},         {5, 5, 2.5, 7.5, 0.5},
        {-1e15, 1e15, -1e15, 1e15, 2e14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const ValueAxis axis = choose_value_axis(c.low, c.high, {});
        EXPECT_DOUBLE_EQ(axis.from, c.from);
        EXPECT_DOUBLE_EQ(axis.to, c.to);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        // Covering the data is tested exactly, unlike the comparisons above, which forgive
        // rounding in the last digits.
        EXPECT_LE(axis.from, c.low);
        EXPECT_GE(axis.to, c.high);
        EXPECT_TRUE(is_round(axis.step));
        const size_t ticks = axis_ticks(axis).size();
        EXPECT_GE(ticks, 2u);
        // Eleven ticks are ten steps, which 0 to 100 by 10 reaches exactly.
        EXPECT_LE(ticks, 11u);
    }
}

TEST(ValueAxis, TheScaleGivenIsKeptWhereItMakesAnAxis) {
    struct Case {
        const char* what;
        GraphScale scale;
        double from, to, step;
        double first_tick, last_tick;
    };
    // All cases use data from 0 to 87, whose free axis is 0 to 90 by 10, so that result shows a
    // scale was not used. Ticks stand on multiples of the step, not on the ends: a bottom of -50
    // with step 20 has its first tick at -40, and -5 to 93 by 10 has ticks from 0 to 90. A step of
    // 0.5 over 100 would need 201 ticks and gives way to 10.
    const Case cases[] = {
        {"both ends and a step", {0.0, 200.0, 25.0}, 0, 200, 25, 0, 200},
        {"both ends", {-10.0, 10.0, {}}, -10, 10, 2, -10, 10},
        {"the top only", {{}, 300.0, {}}, 0, 300, 50, 0, 300},
        {"the bottom only, rounded top", {-50.0, {}, {}}, -50, 100, 20, -40, 100},
        {"ends off the steps", {-5.0, 93.0, 10.0}, -5, 93, 10, 0, 90},
        {"ends that leave nothing between", {100.0, 100.0, {}}, 0, 90, 10, 0, 90},
        {"a top below the data's bottom", {{}, -5.0, {}}, 0, 90, 10, 0, 90},
        {"a step of zero", {0.0, 100.0, 0.0}, 0, 100, 10, 0, 100},
        {"a step that makes too many ticks", {0.0, 100.0, 0.5}, 0, 100, 10, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ValueAxis axis = choose_value_axis(0, 87, c.scale);
        EXPECT_DOUBLE_EQ(axis.from, c.from);
        EXPECT_DOUBLE_EQ(axis.to, c.to);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        const std::vector<double> ticks = axis_ticks(axis);
        // Stops the test here, because front and back of an empty vector are undefined.
        ASSERT_FALSE(ticks.empty());
        EXPECT_DOUBLE_EQ(ticks.front(), c.first_tick);
        EXPECT_DOUBLE_EQ(ticks.back(), c.last_tick);
    }
}

// The step, not the value, decides the decimals: 0.05 asks for two and 500 for none. A tiny
// negative left over from rounding must read "0.0", without a minus sign.
TEST(ValueAxis, TickTextsShowTheStepsDecimals) {
    EXPECT_EQ(tick_text(0.25, 0.05), "0.25");
    EXPECT_EQ(tick_text(1000, 500), "1000");
    EXPECT_EQ(tick_text(-0.0000001, 0.1), "0.0");
    EXPECT_EQ(tick_text(-40, 20), "-40");
}

// Each bar's length is its value's share of the axis, from the axis's
// zero: above it for values above zero, below for values below.
TEST(ChartLayout, BarsHaveTheirValuesLengthsFromTheAxis) {
    struct Case {
        const char* what;
        ChartType type;
        Values values;
        GraphScale scale;
    };
    // On the scale 0 to 100 the value 150 is cut to a full-length bar, and -20 is cut to 0 and
    // gets none. On the scale 100 to 200 bars start at 100, so 130 covers 0.3 of the axis.
    const Case cases[] = {
        {"vertical bars", ChartType::vertical_bars, {{12, 30, 7}, {25, 4, 18}, {3, 27, 22}, {9, 14, 30}}, {}},
        {"values below zero", ChartType::vertical_bars, {{-12, 30}, {25, -40}, {{}, 5}}, {}},
        {"horizontal bars", ChartType::horizontal_bars, {{12, 30, 7}, {25, 4, 18}, {-3, 27, 22}}, {}},
        {"a scale that cuts the data", ChartType::vertical_bars, {{150, 30}, {-20, 60}}, {0.0, 100.0, {}}},
        {"a scale above zero", ChartType::horizontal_bars, {{150, 130}, {120, 160}}, {100.0, 200.0, {}}},
        {"one row of eight series", ChartType::vertical_bars, {{1, 2, 3, 4, 5, 6, 7, 8}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphDefinition g = graph_of(c.type, c.values);
        g.scale = c.scale;
        const ChartLayout layout = lay_out_chart(g);
        ASSERT_TRUE(layout.frame.axis);
        const ValueAxis axis = *layout.frame.axis;
        const bool level = layout.frame.level_axis;
        EXPECT_EQ(level, c.type == ChartType::horizontal_bars);
        const double axis_length = level ? layout.frame.high.x - layout.frame.low.x : layout.frame.high.y - layout.frame.low.y;
        const double start = level ? layout.frame.low.x : layout.frame.low.y;
        // Bars start at zero where the axis has it, otherwise at the end nearest to it: for an
        // axis from 100 to 200 that is 100.
        const double base = std::clamp(0.0, axis.from, axis.to);
        const double base_at = start + (base - axis.from) / (axis.to - axis.from) * axis_length;
        const std::vector<ChartRectangle> bars = shapes_of<ChartRectangle>(layout, ChartRole::bar);
        // Counts the bars used so far. Bars are expected row by row and by series within a row,
        // with none for an empty cell, so k moves on only when a bar is due.
        size_t k = 0;
        for (size_t r = 0; r < c.values.size(); ++r)
            for (size_t s = 0; s < c.values[r].size(); ++s) {
                if (!c.values[r][s]) continue;
                const double v = std::clamp(*c.values[r][s], axis.from, axis.to);
                if (v == base) continue;  // no length, no bar
                // Ends the test before the index could run past the bars found.
                ASSERT_LT(k, bars.size());
                const ChartRectangle& bar = bars[k++];
                EXPECT_EQ(bar.colour, default_series_colour(s));
                const double lo = level ? bar.low.x : bar.low.y, hi = level ? bar.high.x : bar.high.y;
                // The length may be off by a hundredth of the axis, while the end on the base is
                // held to a millionth of a page unit below.
                EXPECT_NEAR((hi - lo) / axis_length, std::fabs(v - base) / (axis.to - axis.from), 0.01)
                    << "row " << r << " series " << s;
                // A bar above the base touches it with its low end, one below the base with its
                // high end.
                EXPECT_NEAR(v >= base ? lo : hi, base_at, 1e-6) << "row " << r << " series " << s;
            }
        // Any bar left over would be one drawn for an empty or zero-length value.
        EXPECT_EQ(k, bars.size());
        expect_on_page(layout);
    }
}

TEST(ChartLayout, StackedBarsStandOnOneAnother) {
    // The axis must hold the stacks, not the single values: the last row reaches down to -20
    // though no value is below -10, and the first reaches 30 with 10 and 20.
    const Values values = {{10, 20, -5}, {{}, 15, 5}, {30, -10, -10}};
    const ChartLayout layout = lay_out_chart(graph_of(ChartType::stacked_bars, values));
    const ValueAxis axis = *layout.frame.axis;
    EXPECT_LE(axis.from, -20);
    EXPECT_GE(axis.to, 30);
    const double height = layout.frame.high.y - layout.frame.low.y;
    auto y_of = [&](double v) { return layout.frame.low.y + (v - axis.from) / (axis.to - axis.from) * height; };
    const std::vector<ChartRectangle> bars = shapes_of<ChartRectangle>(layout, ChartRole::bar);
    size_t k = 0;
    for (size_t r = 0; r < values.size(); ++r) {
        // Each row keeps two running sums, so values below zero do not eat into the stack above.
        // The last row runs from 0 to 30, then 0 to -10, then -10 to -20.
        double up = 0, down = 0;
        for (size_t s = 0; s < values[r].size(); ++s) {
            if (!values[r][s]) continue;
            ASSERT_LT(k, bars.size());
            const ChartRectangle& bar = bars[k++];
            // A reference, so that adding to it below moves the right one of the two sums.
            double& sum = *values[r][s] >= 0 ? up : down;
            // Both ends are taken before the sum moves on; the old sum is where this bar begins.
            const double a = y_of(sum), b = y_of(sum + *values[r][s]);
            sum += *values[r][s];
            EXPECT_NEAR(bar.low.y, std::min(a, b), height * 0.01) << r << "," << s;
            EXPECT_NEAR(bar.high.y, std::max(a, b), height * 0.01) << r << "," << s;
            // k is already past this bar, so k - 2 is the one before it. The first cell must be
            // filled for that bar to be surely of the same row; the second row, whose first cell
            // is empty, is left out.
            if (s > 0 && values[r][0]) {
                EXPECT_DOUBLE_EQ(bar.low.x, bars[k - 2].low.x);  // one column a row
            }
        }
    }
    EXPECT_EQ(k, bars.size());
}

// Slices in proportion of the positive values, from twelve o'clock on
// clockwise, each in its row's colour; the legend names each with its share.
TEST(ChartLayout, PieSlicesAreTheirValuesShares) {
    struct Case {
        const char* what;
        Values values;
        std::vector<double> shares;  // of the slices, in order
    };
    // Shares count only values above zero: 5 and 15 make 20, hence 25 and 75 percent. 5e-324 is
    // the smallest double above zero, and its part of a circle next to 1e15 rounds to an angle of
    // nothing, so one slice is left.
    const Case cases[] = {
        {"four rows", {{10}, {20}, {30}, {40}}, {10, 20, 30, 40}},
        {"rows without a value above zero left out", {{5}, {{}}, {-3}, {0}, {15}}, {25, 75}},
        {"the first series with a value", {{{}, 1}, {{}, 3}}, {25, 75}},
        {"one row", {{7}}, {100}},
        {"a thin slice", {{1}, {999}}, {0.1, 99.9}},
        {"a share too small for an angle", {{5e-324}, {1e15}}, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartLayout layout = lay_out_chart(graph_of(ChartType::pie, c.values));
        const std::vector<ChartSlice> slices = shapes_of<ChartSlice>(layout, ChartRole::slice);
        ASSERT_EQ(slices.size(), c.shares.size());
        double start = 0;
        for (size_t k = 0; k < slices.size(); ++k) {
            // The expected start is the sum of the sweeps actually drawn, not of the ideal shares.
            // Slices must therefore join without a gap, even though each sweep may be off by up to
            // a degree.
            EXPECT_NEAR(slices[k].start, start, 1e-9);
            EXPECT_NEAR(slices[k].sweep, c.shares[k] / 100 * 360, 1.0);
            start += slices[k].sweep;
        }
        EXPECT_NEAR(start, 360, 1e-9);
        // Rows without a slice have no legend entry either: the case with five rows expects two.
        EXPECT_EQ(shapes_of<ChartText>(layout, ChartRole::legend).size(), c.shares.size());
        expect_on_page(layout);
    }
    const ChartLayout layout = lay_out_chart(graph_of(ChartType::pie, {{1}, {3}}, {"North", ""}));
    const std::vector<ChartText> legend = shapes_of<ChartText>(layout, ChartRole::legend);
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].text, "North 25%");
    EXPECT_EQ(legend[1].text, "Row 2 75%");
}

// A line runs through each value of a series at its category's middle,
// with a marker at each, broken where a cell is empty.
TEST(ChartLayout, LinesRunThroughEveryValueWithAMarker) {
    // Both series share one axis, so it has to span 5 to 1010. Each series has one gap, in a
    // different row, which shows that lines are broken separately.
    const Values values = {{1000, 5}, {1004, {}}, {1010, 8}, {{}, 9}, {1002, 7}};
    const ChartLayout layout = lay_out_chart(graph_of(ChartType::lines, values));
    const ValueAxis axis = *layout.frame.axis;
    EXPECT_GE(axis.from, 0) << "a line chart's axis need not reach zero";
    EXPECT_LE(axis.from, 5);
    EXPECT_GE(axis.to, 1010);
    const std::vector<ChartPolyline> lines = shapes_of<ChartPolyline>(layout, ChartRole::line);
    // Series 1: rows 1 to 3, then row 5 alone (no line); series 2: row 1, then rows 3 to 5.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points.size(), 3u);
    EXPECT_EQ(lines[1].points.size(), 3u);
    const double height = layout.frame.high.y - layout.frame.low.y;
    // Five rows split the width into five equal places, and a value stands in the middle of its
    // own: the first at a tenth of the width.
    const double place = (layout.frame.high.x - layout.frame.low.x) / 5;
    for (size_t k = 0; k < 3; ++k) {
        const double v = *values[k][0];
        EXPECT_NEAR(lines[0].points[k].y, layout.frame.low.y + (v - axis.from) / (axis.to - axis.from) * height, 1e-6);
        EXPECT_NEAR(lines[0].points[k].x, layout.frame.low.x + place * (double(k) + 0.5), 1e-6);
    }
    const std::vector<ChartPolygon> markers = shapes_of<ChartPolygon>(layout, ChartRole::marker);
    // Ten cells less two empty ones. The lone value in the first series' last row has a marker
    // though no line reaches it.
    EXPECT_EQ(markers.size(), 8u);
    // The first marker belongs to the first series and the last to the second; their shapes are
    // told apart by the number of corners.
    EXPECT_NE(markers[0].points.size(), markers[7].points.size()) << "each series its own marker";
}

TEST(ChartLayout, AreasStackFromTheAxis) {
    // The stacked totals are 15, 25 and 25, so the axis has to reach 25 although no single value
    // exceeds 20.
    const Values values = {{10, 5}, {20, 5}, {15, 10}};
    const ChartLayout layout = lay_out_chart(graph_of(ChartType::areas, values));
    const ValueAxis axis = *layout.frame.axis;
    EXPECT_EQ(axis.from, 0);
    EXPECT_GE(axis.to, 25);
    const std::vector<ChartPolygon> areas = shapes_of<ChartPolygon>(layout, ChartRole::area);
    ASSERT_EQ(areas.size(), 2u);
    const double height = layout.frame.high.y - layout.frame.low.y;
    auto y_of = [&](double v) { return layout.frame.low.y + (v - axis.from) / (axis.to - axis.from) * height; };
    // The second series' outline: its tops over the first's, back along them.
    ASSERT_EQ(areas[1].points.size(), 6u);
    // An outline has three tops from left to right, then three bottoms from right to left. Point 1
    // is the second row's top, 20 + 5 = 25, and point 4 lies under it at 20, the first series'
    // top. Point 5 is the first row's bottom, which for the first series is the axis's zero.
    EXPECT_NEAR(areas[1].points[1].y, y_of(25), 1e-6);
    EXPECT_NEAR(areas[1].points[4].y, y_of(20), 1e-6);
    EXPECT_NEAR(areas[0].points[5].y, y_of(0), 1e-6);
}

// Category labels, tick figures and legend entries never take one
// another's room, however many and however long the labels.
TEST(ChartLayout, LabelsDoNotCollide) {
    const std::vector<std::string> months = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    struct Case {
        const char* what;
        ChartType type;
        size_t rows, series;
        std::vector<std::string> labels;
        LegendPlace legend;
        bool staggered;  // the labels on two rows
    };
    std::vector<std::string> long_labels;
    for (int i = 1; i <= 60; ++i) long_labels.push_back("Region number " + std::to_string(i) + " of the north");
    const Case cases[] = {
        {"four short labels", ChartType::vertical_bars, 4, 3, {"Q1", "Q2", "Q3", "Q4"}, LegendPlace::right, false},
        {"twelve months", ChartType::vertical_bars, 12, 3, months, LegendPlace::right, true},
        {"twelve months, legend below", ChartType::lines, 12, 8, months, LegendPlace::bottom, true},
        {"sixty long labels", ChartType::stacked_bars, 60, 8, long_labels, LegendPlace::top, true},
        {"sixty long labels across", ChartType::horizontal_bars, 60, 2, long_labels, LegendPlace::right, false},
        {"a pie of sixty", ChartType::pie, 60, 1, long_labels, LegendPlace::bottom, false},
        {"a pie of sixty at the right", ChartType::pie, 60, 1, long_labels, LegendPlace::right, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Values values(c.rows, std::vector<std::optional<double>>(c.series));
        // Gives whole numbers from 1 to 11, never zero or empty, so each of the pie's sixty rows
        // has a value to show.
        for (size_t r = 0; r < c.rows; ++r)
            for (size_t s = 0; s < c.series; ++s) values[r][s] = double((r * 7 + s * 3) % 11 + 1);
        std::vector<std::string> names;
        for (size_t s = 0; s < c.series; ++s) names.push_back("Series name " + std::to_string(s + 1));
        GraphDefinition g = graph_of(c.type, values, c.labels, names);
        g.legend = c.legend;
        const ChartLayout layout = lay_out_chart(g);
        std::vector<ChartText> texts = shapes_of<ChartText>(layout, ChartRole::category_label);
        if (c.type != ChartType::pie) {
            ASSERT_EQ(texts.size(), c.rows);
            // Gathers the distinct heights on the page at which labels stand. They are compared
            // exactly, so labels of one row must have the very same y.
            std::vector<double> rows;
            for (const ChartText& t : texts) {
                EXPECT_EQ(t.angle, 0) << t.text;
                if (std::find(rows.begin(), rows.end(), t.at.y) == rows.end()) rows.push_back(t.at.y);
            }
            // Horizontal bars have their labels one under another, each at its own height, so
            // counting rows says nothing there.
            if (c.type != ChartType::horizontal_bars) {
                EXPECT_EQ(rows.size(), c.staggered ? 2u : 1u);
            }
        }
        // The other texts join the same list, so a category label is also tested against tick
        // figures, legend and titles, not only against its neighbours.
        for (ChartRole role : {ChartRole::tick_label, ChartRole::legend, ChartRole::axis_title, ChartRole::title})
            for (const ChartText& t : shapes_of<ChartText>(layout, role)) texts.push_back(t);
        expect_apart(texts, c.what);
        expect_on_page(layout);
    }
}

// Crowded labels stay level: on two staggered rows first, then smaller,
// then shortened to the slot of two places.
TEST(CategoryLabels, CrowdedLabelsGoOnTwoRowsThenSmallerThenShortened) {
    struct Case {
        const char* what;
        std::string label;
        double place;
        size_t rows;
        bool smaller, shortened;
    };
    const std::string label = "Northern region";
    const double wide = text_width(label, label_height);
    // A label may fill nine tenths of its slot. On one row the slot is one place, so a place of
    // wide / 0.9 is just enough; on two rows neighbours alternate and the slot is two places, so
    // wide / 1.8 will do. At 0.7 of that the text has to shrink, and at 0.2 the smallest height is
    // still too wide, so it is shortened as well.
    const Case cases[] = {
        {"fits its place", label, wide / 0.9 + 1, 1, false, false},
        {"fits two places", label, wide / 1.8 + 1, 2, false, false},
        {"fits two places smaller", label, wide / 1.8 * 0.7, 2, true, false},
        {"fits nowhere whole", label, wide / 1.8 * 0.2, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All six labels are alike, so looking at the first text is enough to tell whether they
        // were shortened.
        const LabelPlan plan = plan_level_axis_labels(std::vector<std::string>(6, c.label), c.place, 1000, 1000, 1000);
        EXPECT_EQ(plan.rows, c.rows);
        EXPECT_EQ(plan.height < label_height, c.smaller);
        EXPECT_GE(plan.height, smallest_label_height);
        EXPECT_EQ(plan.texts[0] != c.label, c.shortened) << plan.texts[0];
        // The width allowed grows with the rows, since a label on one of two rows has its
        // neighbour's place free.
        for (const std::string& t : plan.texts) EXPECT_LE(text_width(t, plan.height), c.place * 0.9 * double(c.rows) + 1e-6);
        EXPECT_GE(plan.room, plan.step * double(plan.rows));
    }
}

TEST(ChartLayout, LongLabelsAreShortenedWithAPoint) {
    std::vector<std::string> labels;
    for (int i = 1; i <= 30; ++i) labels.push_back("A label much longer than its place " + std::to_string(i));
    Values values(30, std::vector<std::optional<double>>{1.0});
    const ChartLayout layout = lay_out_chart(graph_of(ChartType::vertical_bars, values, labels));
    const std::vector<ChartText> texts = shapes_of<ChartText>(layout, ChartRole::category_label);
    ASSERT_EQ(texts.size(), 30u);
    for (size_t k = 0; k < texts.size(); ++k) {
        EXPECT_TRUE(texts[k].text.ends_with(".")) << texts[k].text;
        // Without its final point, the text must be an unchanged beginning of the label, so
        // nothing is cut from the middle.
        EXPECT_TRUE(labels[k].starts_with(texts[k].text.substr(0, texts[k].text.size() - 1))) << texts[k].text;
    }
    struct Case {
        const char* text;
        double width;
        const char* shown;
    };
    // Widths are measured from the texts themselves, so the cases hold whatever the letters'
    // widths. One unit less than "North E." needs drops the E and the blank before it. The last
    // case keeps the first letter and a point, however narrow the room.
    const Case cases[] = {
        {"Short", 1000, "Short"},
        {"North East", text_width("North East", 60), "North East"},
        {"North East", text_width("North E.", 60), "North E."},
        {"North East", text_width("North E.", 60) - 1, "North."},  // the blank before the point goes
        {"Wide", 1, "W."},
    };
    for (const Case& c : cases) EXPECT_EQ(shortened_to(c.text, c.width, 60), c.shown) << c.text << " in " << c.width;
}

// Every series with a name or a value is in the legend, named, with a
// swatch of its colour; one without a name by its number.
TEST(ChartLayout, TheLegendNamesEverySeriesInItsColour) {
    // Covers each mix: a name with values, neither, values without a name, and a name without
    // values. Only the second is left out of the legend.
    GraphDefinition g = graph_of(ChartType::vertical_bars, {{1, {}, 3, {}}, {2, {}, 4, {}}}, {}, {"North", "", "", "East"});
    // Differs from what the helper assigned, so the swatch must follow the series' own colour and
    // not its position.
    g.series[0].colour = 12;
    for (LegendPlace place : {LegendPlace::right, LegendPlace::bottom, LegendPlace::top}) {
        g.legend = place;
        const ChartLayout layout = lay_out_chart(g);
        const std::vector<ChartText> names = shapes_of<ChartText>(layout, ChartRole::legend);
        const std::vector<ChartRectangle> swatches = shapes_of<ChartRectangle>(layout, ChartRole::legend);
        ASSERT_EQ(names.size(), 3u);
        ASSERT_EQ(swatches.size(), 3u);
        EXPECT_EQ(names[0].text, "North");
        EXPECT_EQ(names[1].text, "Series 3");  // the second series has neither name nor value
        EXPECT_EQ(names[2].text, "East");
        EXPECT_EQ(swatches[0].colour, 12);
        // Leaving out the second series must not shift the rest: the third keeps the number 3 and
        // its own colour, though it is the second entry.
        EXPECT_EQ(swatches[1].colour, default_series_colour(2));
        EXPECT_EQ(swatches[2].colour, default_series_colour(3));
    }
    g.legend = LegendPlace::none;
    EXPECT_TRUE(shapes_of<ChartText>(lay_out_chart(g), ChartRole::legend).empty());
}

TEST(ChartLayout, AGraphWithoutDataStillHasItsAxisAndTitles) {
    for (ChartType type : {ChartType::vertical_bars, ChartType::horizontal_bars, ChartType::lines, ChartType::pie}) {
        // Has neither rows nor series, so the layout must manage without a lowest or highest value
        // and without a sum for the pie to divide by.
        GraphDefinition g;
        g.type = type;
        g.title = "Nothing yet";
        const ChartLayout layout = lay_out_chart(g);
        EXPECT_EQ(shapes_of<ChartText>(layout, ChartRole::title).size(), 1u);
        EXPECT_EQ(layout.frame.axis.has_value(), type != ChartType::pie);
        expect_on_page(layout);
    }
}

}  // namespace
}  // namespace vrx
