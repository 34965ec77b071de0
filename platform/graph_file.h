// The graph definition file (extension gdf): where each part of a graph
// stands among its lines, and what a number of it holds. The Graphs
// library reads and writes the whole graph through these; graphimp, which
// links only the machine, writes its files through the same.
//
// The file has exactly 580 lines, each ended by CR LF, numbered from 1 in
// the README and indexed from 0 here:
//   1 to 40    general lines: the file's own name, the titles, the chart
//              type, the axis titles, the scale, the legend's place, the
//              palette, the texts' palette entries and the 8 series (a
//              name and a palette entry each); lines 33 to 40 are kept as
//              they are
//   41 to 580  60 rows of 9 lines: the row's label, then its value in
//              each of the 8 series
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vrx::graph_file {

inline constexpr size_t lines = 580;
inline constexpr size_t general_lines = 40;
inline constexpr size_t series = 8;
inline constexpr size_t rows = 60;
inline constexpr size_t row_lines = 1 + series;
// What a line keeps whole through the line reader, as in a word chart.
inline constexpr size_t line_room = 132;
inline constexpr std::string_view type_code = "=gdf";
inline constexpr std::string_view backup_type_code = "=bgd";

// Indexes (from 0) of the general lines.
inline constexpr size_t name_line = 0, title_line = 1, subtitle_line = 2, footnote_line = 3, chart_type_line = 4,
                        category_title_line = 5, value_title_line = 6, scale_from_line = 7, scale_to_line = 8,
                        scale_step_line = 9, legend_line = 10, palette_line = 11, title_colour_line = 12,
                        subtitle_colour_line = 13, footnote_colour_line = 14, axes_colour_line = 15,
                        first_series_line = 16;

constexpr size_t series_name_index(size_t s) { return first_series_line + 2 * s; }
constexpr size_t series_colour_index(size_t s) { return first_series_line + 2 * s + 1; }
constexpr size_t label_index(size_t row) { return general_lines + row_lines * row; }
constexpr size_t value_index(size_t row, size_t s) { return label_index(row) + 1 + s; }

// The largest size of a number a graph takes: beyond it a chart's
// figures no longer fit beside its axis.
inline constexpr double largest_number = 1e15;

// What the text of a number line holds. A number is written as the field
// check of number fields lets it be typed (digits and ".-+Ee"), and as a
// whole: an optional sign, digits with an optional point, an optional
// exponent ("12", "-0.5", "1.5E+3", ".25"). The empty text is no value,
// never zero; anything else ("--", "1,5", " 12", "1e999") is not a number.
enum class NumberKind { empty, number, not_a_number };
struct NumberText {
    NumberKind kind = NumberKind::empty;
    double value = 0;
};
NumberText read_number(std::string_view text);

// The shortest text that reads back as exactly the value ("1.5", "-20",
// "1e+15").
std::string number_text(double value);

}  // namespace vrx::graph_file
