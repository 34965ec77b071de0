// Creating and editing a graph: the name (and template) of a new graph
// from the definition name question, then the graph pages of our overlay
// file through edit_line_file, which saves safely on F10.
#include <array>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_state.h"
#include "lib/forms/form_changes.h"
#include "lib/forms/line_file_edit.h"
#include "lib/graphs/graph_file_io.h"
#include "lib/keys/key_codes.h"
#include "lib/projects/projects.h"
#include "overlays/routines/graphs_program.h"

namespace vrx {

namespace {

uint16_t edit_graph_lines(Context& ctx, FileRequest& request, uint16_t mode) {
    request.form_number = graphs_form_number;
    // No line of a graph holds a control character: Tab and Shift-Tab move
    // from cell to cell of the tables instead of typing one.
    const ScopedNoTypeableExtras plain_text(ctx);
    std::array<machine::FarPtr, graph_file::lines> storage{};
    // A cell's check lets a text such as "1-2" through, which is no
    // number: F10 names it and goes back to it rather than save a value
    // the chart would leave out.
    return edit_line_file(ctx, request, LineArray{storage}, mode, graph_lines_problem);
}

}  // namespace

uint16_t create_graph(Context& ctx) {
    FileRequest request;
    if (ask_definition_name(ctx, graph_file::type_code, request) == key::esc) return key::esc;
    return edit_graph_lines(ctx, request, edit_from_template);
}

uint16_t edit_graph(Context& ctx, std::string_view name) {
    FileRequest request = data_file_request(ctx, name, graph_file::type_code);
    return edit_graph_lines(ctx, request, edit_from_file);
}

}  // namespace vrx
