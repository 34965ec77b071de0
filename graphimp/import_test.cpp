// graphimp on a machine whose drive fills or whose run is stopped: the
// graph it replaces stays whole under its name, or the new one does.
#include "graphimp/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "platform/frontend/console_frontend.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "tests/harness/stop_walk.h"
#include "tests/harness/test_waits.h"

namespace vrx::graphimp {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view table = "Region,North,South\nQ1,12,7\nQ2,10,9\n";
constexpr std::string_view old_graph = "an older graph\r\n";

class ImportOnMachine : public ::testing::Test {
protected:
    fs::path base, c_dir, d_dir;
    std::unique_ptr<machine::Machine> m;

    void SetUp() override {
        base = fs::temp_directory_path() / ("vrx-graphimp-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        c_dir = base / "c";
        d_dir = base / "d";
        fs::create_directories(c_dir);
        fs::create_directories(d_dir);
        std::ofstream(c_dir / "SALES.CSV", std::ios::binary) << table;
        std::ofstream(c_dir / "ANSWERS.TXT", std::ios::binary) << "SALES.CSV\n\nC:\nSALES\n";
        start_machine();
    }
    void TearDown() override {
        m.reset();
        fs::remove_all(base);
    }
    void start_machine() {
        m.reset();
        machine::Config config;
        config.drives = {{'C', c_dir.string()}, {'D', d_dir.string()}};
        config.frontend = machine::FrontendKind::headless;
        m = std::make_unique<machine::Machine>(config, std::make_unique<machine::ConsoleFrontend>());
        ASSERT_TRUE(m->ok()) << m->error();
    }

    // The import's status (Dos::halted_status when stopped at its DOS call
    // halt_at, counted from its start); its standard error in err.
    int run(std::string* err = nullptr, uint64_t halt_at = 0) {
        auto in = m->dos.open("C:\\ANSWERS.TXT", 0);
        auto out = m->dos.create("C:\\OUT.TMP", 0);
        auto error = m->dos.create("C:\\ERR.TMP", 0);
        EXPECT_TRUE(in.ok() && out.ok() && error.ok());
        if (halt_at) m->dos.halt_at_call(halt_at);
        int status;
        try {
            status = run_import(*m, StandardHandles{in.value, out.value, error.value});
            m->dos.halt_at_call(0);
        } catch (const machine::MachineHalt& halt) {
            return halt.exit_status;
        }
        for (uint16_t h : {in.value, out.value, error.value}) m->dos.close(h);
        if (err) *err = file("ERR.TMP").value_or("");
        return status;
    }
    std::optional<std::string> file(const std::string& upper_name) const {
        for (const auto& e : fs::directory_iterator(c_dir)) {
            std::string n = e.path().filename().string();
            for (char& ch : n) ch = char(std::toupper(uint8_t(ch)));
            if (n == upper_name) return test::read_whole_file(e.path());
        }
        return std::nullopt;
    }
    // The names on C: but the test's own files.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(c_dir)) {
            std::string n = e.path().filename().string();
            for (char& ch : n) ch = char(std::toupper(uint8_t(ch)));
            if (n != "SALES.CSV" && n != "ANSWERS.TXT" && n != "OUT.TMP" && n != "ERR.TMP") found.push_back(n);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(ImportOnMachine, AFullDiskLeavesTheGraphItWasToReplace) {
    std::ofstream(d_dir / "SALES.GDF", std::ios::binary) << old_graph;
    std::ofstream(c_dir / "ANSWERS.TXT", std::ios::binary) << "SALES.CSV\n\nD:\nSALES\n";
    m->dos.faults('D').full_after_bytes = 1000;  // the new file has 1200 bytes and more
    std::string err;
    EXPECT_EQ(run(&err), 1);
    EXPECT_EQ(err, "graphimp: can't write output file D:\\SALES.gdf\r\n");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(d_dir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"SALES.GDF"});
    EXPECT_EQ(test::read_whole_file(d_dir / "SALES.GDF"), std::string(old_graph));
}

// Stopped at each of its DOS calls in turn: the name holds the old graph
// or the new one, whole (or, between the renames, each stands whole under
// its side name with the note that tells which); the next run puts it
// right and leaves the new graph, its backup and nothing else.
TEST_F(ImportOnMachine, AnImportStoppedAtAnyCallLeavesAGraphWhole) {
    std::ofstream(c_dir / "SALES.GDF", std::ios::binary) << old_graph;
    const uint64_t before = m->dos.calls_made() + 3;  // after the test's own three opens
    ASSERT_EQ(run(), 0);
    const uint64_t calls = m->dos.calls_made() - before - 3;  // and its three closes
    const std::optional<std::string> new_graph = file("SALES.GDF");
    ASSERT_TRUE(new_graph && *new_graph != old_graph);
    for (test::StopWalk walk(calls); walk.next();) {
        SCOPED_TRACE(walk.where());
        fs::remove_all(c_dir);
        SetUp();
        std::ofstream(c_dir / "SALES.GDF", std::ios::binary) << old_graph;
        if (run(nullptr, walk.call()) != machine::Dos::halted_status) {
            walk.ended();
            continue;
        }
        const std::optional<std::string> graph = file("SALES.GDF"), holding = file("SALES.!GD"),
                                         temporary = file("SALES.%GD");
        const bool between_renames = !graph && holding == std::string(old_graph) && temporary == new_graph;
        EXPECT_TRUE(graph == std::string(old_graph) || graph == new_graph || between_renames)
            << "SALES.GDF " << (graph ? std::to_string(graph->size()) + " bytes" : "missing");
        start_machine();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(file("SALES.GDF"), new_graph);
        const std::vector<std::string> left = names();
        EXPECT_EQ(left, (std::vector<std::string>{"SALES.BGD", "SALES.GDF"}));
    }
}

}  // namespace
}  // namespace vrx::graphimp
