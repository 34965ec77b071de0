// A table as graphimp lays it into a definition, read by the Graphs
// library: the same labels, names and values, written back unchanged, and
// laid out with a bar for each value.
#include <gtest/gtest.h>

#include "graphimp/table_graph.h"
#include "graphimp/table_text.h"
#include "lib/graphs/chart_layout.h"
#include "lib/graphs/graph_definition.h"

namespace vrx {
namespace {

TEST(ImportedGraph, TheLibraryReadsTheTableAsTheUserWroteIt) {
    const std::string table =
        "Region,North,South,East\n"
        "Q1,12,7.50,-3\n"
        "Q2,,1.5E+1,4\n"
        "\"Q3, late\",0,6,\n"
        "Q4,18,11,5\n";
    const graphimp::TableGraph imported =
        graphimp::graph_of_table(graphimp::read_table_text(table), {}, "sales.gdf", "SALES.CSV");
    ASSERT_EQ(imported.problem, "");
    EXPECT_TRUE(lines_not_numbers(imported.lines).empty());

    const GraphDefinition g = graph_from_lines(imported.lines);
    ASSERT_EQ(g.series.size(), 3u);
    EXPECT_EQ(g.series[2].name, "East");
    ASSERT_EQ(g.rows.size(), 4u);
    EXPECT_EQ(g.rows[2].label, "Q3, late");
    const std::optional<double> expected[4][3] = {{12, 7.5, -3}, {{}, 15, 4}, {0, 6, {}}, {18, 11, 5}};
    for (size_t r = 0; r < 4; ++r)
        for (size_t s = 0; s < 3; ++s) EXPECT_EQ(g.rows[r].values[s], expected[r][s]) << r << "," << s;
    EXPECT_EQ(lines_from_graph(g), imported.lines) << "written back, the file is the same";

    // One bar for each value but the zero, which has no length.
    const ChartLayout layout = lay_out_chart(g);
    size_t bars = 0;
    for (const ChartShape& shape : layout.picture.shapes)
        if (const auto* r = std::get_if<ChartRectangle>(&shape); r && r->role == ChartRole::bar) ++bars;
    EXPECT_EQ(bars, 9u);
}

}  // namespace
}  // namespace vrx
