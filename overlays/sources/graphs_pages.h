// The Graphs program's form pages in its own overlay file: page 101 the
// graph's general lines (titles, chart type, axis titles, scale, legend,
// palette, and the series' names and palette entries as a table of
// eight), pages 102 to 105 its 60 rows, fifteen to a page, as one table of
// nine-line records: a label and a value in each series.
#pragma once

#include <vector>

#include "lib/linker/form_page_builder.h"
#include "lib/linker/overlay_description.h"

namespace vrx::overlay {

inline constexpr uint16_t graphs_page_base = 100;  // the graph's form number 101, less one
inline constexpr int graphs_table_pages = 4;
inline constexpr int graphs_rows_per_page = 15;

std::vector<FormPageBuilder> graphs_pages();
std::vector<EntryDescription> graphs_page_entries();

}  // namespace vrx::overlay
