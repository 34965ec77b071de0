// The graph definition file through the line-file operations: read and
// saved back byte for byte, and a save stopped at any DOS call (the
// program killed, or the power cut) leaves the old file or the new one
// whole under its name, which the next read takes.
#include "lib/graphs/graph_file_io.h"

#include <array>
#include <optional>

#include "lib/files/file_state.h"
#include "lib/files/halted_save_test_support.h"

namespace vrx {
namespace {

std::string graph_text(const std::string& title) {
    std::vector<std::string> lines(graph_file::lines);
    lines[graph_file::name_line] = "sales.gdf";
    lines[graph_file::title_line] = title;
    lines[graph_file::chart_type_line] = "v";  // a letter of its own case: kept as it stands
    lines[graph_file::scale_step_line] = "1,5";  // not a number: kept too
    lines[graph_file::series_name_index(0)] = "North";
    lines[graph_file::label_index(0)] = "Q1";
    lines[graph_file::value_index(0, 0)] = "1.50E+1";
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The file read and saved, with the title line replaced when one is given.
void save(Context& ctx, const std::optional<std::string>& title) {
    std::array<machine::FarPtr, graph_file::lines> storage{};
    LineArray lines{storage};
    ASSERT_EQ(read_graph_file(ctx, "sales", DIR_DATA, lines), 0);
    if (title) {
        far_free(ctx, lines[graph_file::title_line]);
        lines[graph_file::title_line] = dup_string(ctx, *title);
    }
    write_graph_file(ctx, "sales", DIR_DATA, lines);
    lines_free(ctx, lines);
}

TEST(GraphFile, ReadAndSavedBackItIsTheSameFileWithTheOldOneAsBackup) {
    test::SaveWorld world;
    const std::string old = graph_text("Sales");
    world.tm.write_host_file("C", "sales.gdf", old);
    save(world.ctx, std::nullopt);
    EXPECT_EQ(world.tm.read_host_file("C", "sales.gdf"), old);
    EXPECT_EQ(world.tm.read_host_file("C", "sales.bgd"), old);
    GraphDefinition graph;
    ASSERT_TRUE(load_graph(world.ctx, "sales", DIR_DATA, graph));
    EXPECT_EQ(graph.title, "Sales");
    ASSERT_EQ(graph.rows.size(), 1u);
    EXPECT_EQ(graph.rows[0].values[0], 15);
}

class GraphSaveStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, GraphSaveStopped, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

TEST_P(GraphSaveStopped, ASaveStoppedAtAnyCallLeavesTheOldOrTheNewGraphWhole) {
    const std::string old = graph_text("Sales"), now = graph_text("Sales by quarter");
    test::SaveWorld whole;
    whole.tm.write_host_file("C", "sales.gdf", old);
    const std::optional<uint64_t> calls = test::calls_to_end(whole.tm, [&] { save(whole.ctx, "Sales by quarter"); });
    ASSERT_TRUE(calls);
    ASSERT_EQ(whole.tm.read_host_file("C", "sales.gdf"), now);
    for (test::StopWalk walk(*calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        test::SaveWorld run;
        run.tm.write_host_file("C", "sales.gdf", old);
        if (!test::stopped_at(run.tm, walk.call(), [&] { save(run.ctx, "Sales by quarter"); }, walk.how())) {
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        const test::DriveFiles left = test::drive_files(run.tm);
        test::SaveWorld next;
        test::put_drive_files(next.tm, left);
        GraphDefinition graph;
        ASSERT_TRUE(load_graph(next.ctx, "sales", DIR_DATA, graph));
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        ASSERT_TRUE(graph.title == "Sales" || graph.title == "Sales by quarter") << graph.title;
        if (walk.after_end()) { EXPECT_EQ(graph.title, "Sales by quarter") << "a save that ended is kept"; }
        EXPECT_EQ(next.tm.read_host_file("C", "sales.gdf"), graph.title == "Sales" ? old : now);
    }
}

}  // namespace
}  // namespace vrx
