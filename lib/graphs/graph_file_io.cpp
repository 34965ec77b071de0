// The definition file read and saved as the line files are.
#include "lib/graphs/graph_file_io.h"

#include <array>
#include <string>
#include <vector>

#include "lib/forms/form_fields.h"
#include "lib/forms/forms_context.h"

namespace vrx {

// Ties the line-file operations to the graph definition: the lines live in the machine's memory as
// far pointers, are copied into strings, and are then read by the pure functions of the
// definition. load_graph runs the whole path and frees the lines itself; the other functions leave
// the array to the caller.
int read_graph_file(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines) {
    return read_line_file(ctx, name, selector, graph_file::type_code, lines);
}

int write_graph_file(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines) {
    return write_line_file(ctx, name, selector, graph_file::type_code, graph_file::backup_type_code, lines);
}

GraphDefinition graph_from_line_array(FormsContext& ctx, LineArray lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) texts.push_back(line_text(ctx, lines, k));
    return graph_from_lines(texts);
}

LinesProblem graph_lines_problem(FormsContext& ctx, LineArray lines) {
    namespace gf = graph_file;
    // An array of another count is reported as no problem.
    if (lines.size() != gf::lines) return {};
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) texts.push_back(line_text(ctx, lines, k));
    const std::vector<size_t> wrong = lines_not_numbers(texts);
    if (wrong.empty()) return {};
    const size_t line = wrong.front();
    const std::string said = ": \"" + texts[line] + "\" is not a number";
    if (line < gf::general_lines) {
        const char* part = line == gf::scale_from_line ? "Scale from" : line == gf::scale_to_line ? "Scale to" : "Scale step";
        return {part + said, {}};
    }
    // A row is its label and then its cells, hence the 1 taken off. With eight cells to a row,
    // offset 11 gives row 1 and series 1, shown as "Row 2, series 2".
    const size_t row = (line - gf::general_lines) / gf::row_lines, s = (line - gf::general_lines) % gf::row_lines - 1;
    return {"Row " + std::to_string(row + 1) + ", series " + std::to_string(s + 1) + said,
            TableCell{gf::general_lines, int(row + 1), int(s + 1)}};
}

bool load_graph(FormsContext& ctx, std::string_view name, uint16_t selector, GraphDefinition& graph) {
    std::array<machine::FarPtr, graph_file::lines> storage{};
    LineArray lines{storage};
    const bool read = read_graph_file(ctx, name, selector, lines) == 0;
    // On failure graph keeps what it held.
    if (read) graph = graph_from_line_array(ctx, lines);
    // Freed whether or not the reading succeeded; the definition has its own copies of the texts
    // by now.
    lines_free(ctx, lines);
    return read;
}

}  // namespace vrx
