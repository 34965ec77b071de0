// Fuzz target: any bytes as the table to import and as its template (split
// as split_two says; an empty template part means no template). A run
// that ends well leaves a graph definition of 580 lines whose lines the
// Graphs library reads with every number a number; a run that fails
// leaves no file; and no file is left open.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "graphimp/import.h"
#include "lib/graphs/graph_definition.h"

namespace {

std::vector<std::string> crlf_lines(const std::string& bytes, bool& whole) {
    std::vector<std::string> lines;
    size_t start = 0;
    whole = true;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            whole = false;
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vrx::fuzz::TwoParts parts = vrx::fuzz::split_two(data, size);
    vrx::fuzz::FuzzMachine fm;
    fm.write_file("IN.CSV", parts.second);
    const bool with_template = !parts.first.empty();
    if (with_template) fm.write_file("TPL.GDF", parts.first);
    int status = -1;
    const bool ended =
        fm.run_console(with_template ? "IN.CSV\nTPL\nC:\nG\n" : "IN.CSV\n\nC:\nG\n",
                       [&](vrx::machine::StandardHandles h) { status = vrx::graphimp::run_import(fm.machine(), h); });
    if (!ended) return 0;
    const std::optional<std::string> graph = fm.read_file("G.GDF");
    if (status != 0) {
        if (graph) vrx::fuzz::fail("a failed import left a graph");
    } else {
        if (!graph) vrx::fuzz::fail("an import that ended well left no graph");
        bool whole = false;
        const std::vector<std::string> lines = crlf_lines(*graph, whole);
        if (!whole || lines.size() != vrx::graph_file::lines) vrx::fuzz::fail("a graph without its 580 lines");
        for (size_t r = 0; r < vrx::graph_file::rows; ++r)
            for (size_t s = 0; s < vrx::graph_file::series; ++s)
                if (vrx::graph_file::read_number(lines[vrx::graph_file::value_index(r, s)]).kind ==
                    vrx::graph_file::NumberKind::not_a_number)
                    vrx::fuzz::fail("a graph with a value that is not a number");
        if (vrx::lines_from_graph(vrx::graph_from_lines(lines)) != lines)
            vrx::fuzz::fail("an imported graph the library writes back otherwise");
    }
    fm.expect_no_open_files("run_import");
    return 0;
}
