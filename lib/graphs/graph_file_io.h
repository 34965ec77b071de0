// The graph definition file through the line-file operations: read with
// read_line_file of its 580 lines, saved with the safe save and the backup
// as NAME.bgd, as the other definition files are.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/files/line_file.h"
#include "lib/forms/line_file_edit.h"
#include "lib/graphs/graph_definition.h"

namespace vrx {

struct FormsContext;

// Results as read_line_file's and write_line_file's.
int read_graph_file(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines);
int write_graph_file(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines);

// The first line that must hold a number and holds a text that is none:
// a cell of the table (`Row 3, series 2: "1-2" is not a number`, its
// cell to put right) or an end or the step of the scale; none when every
// such line is a number or empty.
LinesProblem graph_lines_problem(FormsContext& ctx, LineArray lines);

// The definition the lines of a file read hold.
GraphDefinition graph_from_line_array(FormsContext& ctx, LineArray lines);

// The file of that name read into graph; false (after the file layer's
// message) when it cannot be read.
bool load_graph(FormsContext& ctx, std::string_view name, uint16_t selector, GraphDefinition& graph);

}  // namespace vrx
