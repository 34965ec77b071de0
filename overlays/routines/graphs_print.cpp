// Print: the setup's printer takes text, so the graph is printed as its
// table: the title and subtitle heading each page, the rows with their
// labels and values under the series' names, then the axis titles and the
// footnote. Series that do not fit beside one another on the paper go on
// in a table of their own below, the labels again at its left.
#include <algorithm>
#include <string>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/graphs/chart_layout.h"
#include "lib/graphs/graph_definition.h"
#include "lib/output/printing.h"
#include "overlays/routines/graphs_program.h"

namespace vrx {

namespace {

constexpr size_t indent_columns = 7, gap = 2, widest_label = 24;
const std::string indent(indent_columns, ' ');
constexpr size_t text_room = printer_columns - indent_columns;

std::string fitted(const std::string& text, size_t room) { return text.size() > room ? text.substr(0, room) : text; }

std::string right_aligned(const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string cell(const GraphRow& row, size_t s) {
    return row.values[s] ? graph_file::number_text(*row.values[s]) : std::string();
}

// The series' columns, each as wide as its name or its widest value.
std::vector<size_t> column_widths(const GraphDefinition& graph, size_t room) {
    std::vector<size_t> widths;
    for (size_t s = 0; s < graph.series.size(); ++s) {
        size_t w = series_caption(graph, s).size();
        for (const GraphRow& row : graph.rows) w = std::max(w, cell(row, s).size());
        widths.push_back(std::min(w, room));
    }
    return widths;
}

void add_tables(std::vector<std::string>& lines, const GraphDefinition& graph) {
    size_t label_width = 0;
    for (size_t r = 0; r < graph.rows.size(); ++r) label_width = std::max(label_width, row_caption(graph, r).size());
    label_width = std::min(label_width, widest_label);
    const size_t room = text_room - label_width - gap;
    const std::vector<size_t> widths = column_widths(graph, room);
    for (size_t first = 0; first < widths.size();) {
        size_t last = first, used = widths[first];
        while (last + 1 < widths.size() && used + gap + widths[last + 1] <= room) used += gap + widths[++last];
        std::string names(label_width, ' ');
        for (size_t s = first; s <= last; ++s) names += std::string(gap, ' ') + right_aligned(fitted(series_caption(graph, s), widths[s]), widths[s]);
        lines.push_back(indent + names);
        for (size_t r = 0; r < graph.rows.size(); ++r) {
            std::string line = fitted(row_caption(graph, r), label_width);
            line.resize(label_width, ' ');
            for (size_t s = first; s <= last; ++s) line += std::string(gap, ' ') + right_aligned(fitted(cell(graph.rows[r], s), widths[s]), widths[s]);
            lines.push_back(indent + line);
        }
        lines.emplace_back();
        first = last + 1;
    }
}

std::vector<std::string> graph_lines(const GraphDefinition& graph) {
    std::vector<std::string> lines;
    add_tables(lines, graph);
    if (!graph.category_title.empty()) lines.push_back(indent + fitted("Labels: " + graph.category_title, text_room));
    if (!graph.value_title.empty()) lines.push_back(indent + fitted("Values: " + graph.value_title, text_room));
    if (!graph.footnote.empty()) lines.push_back(indent + fitted(graph.footnote, text_room));
    return lines;
}

std::string heading_line(const std::string& text) {
    return text.empty() ? "\n" : indent + fitted(text, text_room) + "\n";
}

std::string page_heading(const GraphDefinition& graph) {
    return "\n\n\n" + heading_line(graph.title) + heading_line(graph.subtitle) + "\n";
}

}  // namespace

int print_graph(Context& ctx, const GraphDefinition& graph) {
    return print_paged(ctx, page_heading(graph), graph_lines(graph));
}

}  // namespace vrx
