// Checking a table against what a graph holds, and laying it into lines.
#include "graphimp/table_graph.h"

#include <algorithm>

#include "platform/graph_file.h"

namespace vrx::graphimp {

namespace gf = graph_file;

namespace {

// The columns after the labels that hold a name or a value anywhere.
size_t series_in_use(const TableText& table) {
    // The highest column in use, not a count of filled ones: "x,a,,b" gives 3, as the empty column
    // between keeps its place among the series. Column 0 holds the labels, so a column's index is
    // also its series number counted from 1.
    size_t used = 0;
    for (const TableRecord& r : table.records)
        for (size_t k = 1; k < r.fields.size(); ++k)
            if (!r.fields[k].empty()) used = std::max(used, k);
    return used;
}

// The column comes in counted from 0 and is told counted from 1, so index 2 reads "column 3".
std::string place(const TableRecord& r, size_t column, std::string_view table_name) {
    return "line " + std::to_string(r.line) + ", column " + std::to_string(column + 1) + " of " +
           std::string(table_name);
}

}  // namespace

// The checks run from the whole table down to single fields, and the first that fails gives the
// message, with no lines beside it.
TableGraph graph_of_table(const TableText& table, const std::vector<std::string>& general_lines,
                          std::string_view own_name, std::string_view table_name) {
    const std::string name(table_name);
    if (table.open_quote_line)
        return {{}, "table file " + name + " has a quote at line " + std::to_string(*table.open_quote_line) +
                        " that is never closed"};
    // Must come before the row count and the use of records[0] below, which both need at least one
    // record.
    if (table.records.empty()) return {{}, "table file " + name + " is empty"};
    const size_t series = series_in_use(table);
    if (series == 0) return {{}, "table file " + name + " has no series: no column after the first holds anything"};
    if (series > gf::series)
        return {{}, "table file " + name + " has " + std::to_string(series) + " series; a graph holds at most " +
                        std::to_string(gf::series)};
    const size_t rows = table.records.size() - 1;
    if (rows > gf::rows)
        return {{}, "table file " + name + " has " + std::to_string(rows) + " rows; a graph holds at most " +
                        std::to_string(gf::rows)};
    // Takes in the first row and the labels too, since each field used becomes one line of the
    // definition.
    for (const TableRecord& r : table.records)
        for (size_t k = 0; k < r.fields.size(); ++k)
            if (r.fields[k].size() > gf::line_room)
                return {{}, place(r, k, name) + ": a text longer than " + std::to_string(gf::line_room) +
                                " characters"};
    // Starts past the first row and the first column, whose texts need not be numbers.
    for (size_t row = 1; row < table.records.size(); ++row) {
        const TableRecord& r = table.records[row];
        for (size_t k = 1; k < r.fields.size(); ++k)
            if (gf::read_number(r.fields[k]).kind == gf::NumberKind::not_a_number)
                return {{}, place(r, k, name) + ": \"" + r.fields[k] + "\" is not a number"};
    }

    std::vector<std::string> lines(gf::lines);
    for (size_t i = 0; i < gf::general_lines && i < general_lines.size(); ++i) lines[i] = general_lines[i];
    // Set after the template's lines are copied, so that the graph's own name replaces the
    // template's.
    lines[gf::name_line] = std::string(own_name);
    const TableRecord& head = table.records[0];
    // Goes through every series a graph can hold, not just those in use, so that no name from the
    // template is left on a series the table lacks.
    for (size_t s = 0; s < gf::series; ++s)
        lines[gf::series_name_index(s)] = s + 1 < head.fields.size() ? head.fields[s + 1] : std::string();
    for (size_t row = 0; row < rows; ++row) {
        const std::vector<std::string>& fields = table.records[row + 1].fields;
        lines[gf::label_index(row)] = fields[0];
        // A row shorter than the others leaves its missing values blank. The texts are copied as
        // written, so "7.50" keeps its zero.
        for (size_t s = 0; s < series && s + 1 < fields.size(); ++s) lines[gf::value_index(row, s)] = fields[s + 1];
    }
    return {std::move(lines), {}};
}

}  // namespace vrx::graphimp
