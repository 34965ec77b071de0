// A graph laid out as a chart on the page (lib/graphs/chart_picture.h):
// its titles, its value axis in round steps that covers the data (zero
// included for bars and areas), its bars drawn from the axis's zero (or
// the end of the scale nearest it) with their values' lengths, stacked
// bars (values below zero stacked downward), lines through each value
// with a marker of the series' own shape, areas stacked on one another,
// or a pie of the first series with a value above zero, its slices in
// proportion from twelve o'clock clockwise; category labels set apart;
// a legend naming every series in its colour (a pie's: every row, with
// its share). Values outside a scale the graph gives end at the axis's
// end. Pure: the same graph gives the same chart.
#pragma once

#include <optional>
#include <string>

#include "lib/graphs/chart_picture.h"
#include "lib/graphs/graph_definition.h"
#include "lib/graphs/value_axis.h"

namespace vrx {

// Where the chart's data stands: the plot area, and the value axis along
// it (upright, or level for horizontal bars); none for a pie.
struct ChartFrame {
    ChartPoint low, high;  // the plot area's corners
    std::optional<ValueAxis> axis;
    bool level_axis = false;  // the value axis runs along x
};

struct ChartLayout {
    ChartPicture picture;
    ChartFrame frame;
};

ChartLayout lay_out_chart(const GraphDefinition& graph);

// The legend's text of a series without a name ("Series 2"), and of a
// pie's row without a label ("Row 3"); numbers from 1.
std::string series_caption(const GraphDefinition& graph, size_t s);
std::string row_caption(const GraphDefinition& graph, size_t r);

}  // namespace vrx
