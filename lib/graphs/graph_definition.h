// Graphs: a table of up to 60 rows (a label each) by up to 8 series (a name
// and a palette entry each), shown as bars, lines, areas or a pie with its
// titles, axis titles, scale and legend; kept in a graph definition file
// (extension gdf), laid out as platform/graph_file.h and the README say.
//
// The definition is read from the file's line texts and written back to
// them by pure functions. Writing keeps every line whose text already
// reads as what the definition holds, so a definition read and written
// back gives the file byte for byte, lines of no meaning to the graph
// (and numbers that are not numbers) included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph_file.h"

namespace vrx {

enum class ChartType : uint8_t { vertical_bars, horizontal_bars, stacked_bars, lines, areas, pie };
enum class LegendPlace : uint8_t { right, bottom, top, none };

// Each end and the step: a number given, or none, to be chosen to fit the
// data in round steps.
struct GraphScale {
    std::optional<double> from, to, step;
};

struct GraphSeries {
    std::string name;
    uint16_t colour = 0;  // palette entry, 0 (A) to 15 (P)
};

struct GraphRow {
    std::string label;
    std::array<std::optional<double>, graph_file::series> values{};  // none: an empty cell, no value
};

// The palette entries of the texts; the defaults of empty lines.
struct GraphColours {
    uint16_t title = 0, subtitle = 1, footnote = 3, axes = 2;
};

struct GraphDefinition {
    std::string title, subtitle, footnote;
    ChartType type = ChartType::vertical_bars;
    std::string category_title, value_title;  // the labels' axis, the values' axis
    GraphScale scale;
    LegendPlace legend = LegendPlace::right;
    std::string palette;  // the palette file the graph is shown in; empty: the active one
    GraphColours colours;
    // Up to the last series with a name or a value, and the last row with
    // a label or a value; empty ones between stay.
    std::vector<GraphSeries> series;
    std::vector<GraphRow> rows;
    // The lines the definition was read from (none for a new one): what
    // the definition does not hold is written back from them.
    std::vector<std::string> lines;
};

// The palette entry of series s (from 0) when its line names none: E, F,
// G and so on.
uint16_t default_series_colour(size_t s);

// The colour number of each palette entry for a graph drawn while no
// palette is active (the graph names none, or none it names is found).
// The shell then gives every entry the one default colour, which would
// make every bar and slice alike; a chart takes instead white, yellow and
// grey for its texts (A to D) and twelve colours that stand apart for its
// series and slices (E to P).
std::array<uint16_t, 16> chart_colours_without_palette();

// The definition that lines hold; lines of another count give an empty
// definition.
GraphDefinition graph_from_lines(std::span<const std::string> lines);
// The 580 lines of the definition, from its own lines where they read the
// same. A text longer than a line keeps (graph_file::line_room) is written
// as it is; the caller refuses it first.
std::vector<std::string> lines_from_graph(const GraphDefinition& graph);

// The lines (indexes from 0) that must hold a number and hold a text that
// is not one: the scale's three and the table's cells, in file order.
std::vector<size_t> lines_not_numbers(std::span<const std::string> lines);

// The letters of chart types and legend places as their lines hold them.
char chart_type_letter(ChartType type);
char legend_letter(LegendPlace place);

}  // namespace vrx
