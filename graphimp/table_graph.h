// A table made a graph definition's 580 lines: its first row names the
// series (its first field, the corner, is not used), its first column
// labels the rows, every other field is a value: a number as the
// definition writes it, or empty for no value. The general lines come
// from a template (or are empty), with the file's own name in line 1 and
// the table's series names in place of the template's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphimp/table_text.h"

namespace vrx::graphimp {

struct TableGraph {
    std::vector<std::string> lines;  // the definition's lines; empty when problem says why not
    std::string problem;             // a message, after the program's name and ": "
};

// own_name is line 1 ("sales.gdf"); table_name names the table in messages.
TableGraph graph_of_table(const TableText& table, const std::vector<std::string>& general_lines,
                          std::string_view own_name, std::string_view table_name);

}  // namespace vrx::graphimp
