// Fuzz target: any bytes as a graph definition file, read as the Graphs
// program reads one (the line reader's 580 lines). Whatever its lines
// hold, the definition written back from them is the same lines, and its
// chart lies on the page with every figure a number; the lines freed,
// the far heap is back where it was and no file is left open.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "lib/core/far_memory.h"
#include "lib/files/file_state.h"
#include "lib/files/line_file.h"
#include "lib/graphs/chart_layout.h"
#include "lib/graphs/graph_definition.h"

namespace {

bool on_page(vrx::ChartPoint p) {
    // Texts may reach a little past their places; nothing leaves the page's surroundings.
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x > -vrx::page_width && p.x < 2 * vrx::page_width &&
           p.y > -vrx::page_height && p.y < 2 * vrx::page_height;
}

void check_chart(const vrx::ChartLayout& layout) {
    for (const vrx::ChartShape& shape : layout.picture.shapes) {
        if (const auto* t = std::get_if<vrx::ChartText>(&shape)) {
            for (vrx::ChartPoint p : vrx::text_box(*t))
                if (!on_page(p)) vrx::fuzz::fail("a text off the page");
        } else if (const auto* r = std::get_if<vrx::ChartRectangle>(&shape)) {
            if (!on_page(r->low) || !on_page(r->high) || r->low.x > r->high.x || r->low.y > r->high.y)
                vrx::fuzz::fail("a rectangle off the page or inside out");
        } else if (const auto* l = std::get_if<vrx::ChartPolyline>(&shape)) {
            for (vrx::ChartPoint p : l->points)
                if (!on_page(p)) vrx::fuzz::fail("a line off the page");
        } else if (const auto* g = std::get_if<vrx::ChartPolygon>(&shape)) {
            for (vrx::ChartPoint p : g->points)
                if (!on_page(p)) vrx::fuzz::fail("a shape off the page");
        } else if (const auto* s = std::get_if<vrx::ChartSlice>(&shape)) {
            if (!on_page(s->centre) || !(s->sweep > 0) || s->start + s->sweep > 360 + 1e-6)
                vrx::fuzz::fail("a slice that is not a slice");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("fuzz.gdf", {reinterpret_cast<const char*>(data), size});
    std::vector<vrx::machine::FarPtr> storage(vrx::graph_file::lines);
    vrx::LineArray lines{storage};
    const uint32_t before = fm.machine().heap.blocks_in_use();
    fm.run([&] {
        if (vrx::read_line_file(fm.ctx(), "fuzz", vrx::DIR_DATA, vrx::graph_file::type_code, lines) == 0) {
            std::vector<std::string> texts;
            for (vrx::machine::FarPtr line : lines) texts.push_back(fm.machine().memory.read_string(line));
            const vrx::GraphDefinition graph = vrx::graph_from_lines(texts);
            if (vrx::lines_from_graph(graph) != texts) vrx::fuzz::fail("a definition written back is another file");
            vrx::lines_not_numbers(texts);
            check_chart(vrx::lay_out_chart(graph));
        }
        vrx::lines_free(fm.ctx(), lines);
        fm.expect_heap_back(before, "read_line_file");
        fm.expect_no_open_files("read_line_file");
    });
    return 0;
}
