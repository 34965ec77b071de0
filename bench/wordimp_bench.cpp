// wordimp importing the largest text it accepts (999 pages, 63,935 lines:
// one line more would ask for a 1000th page), against a plain awk script that
// does the same paging work and writes the same 999 files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int largest_line_count = 999 * 64 - 1;

// A scratch directory holding the text, the answers and the awk script.
struct Scratch {
    fs::path dir;
    Scratch() {
        dir = fs::temp_directory_path() / ("vrx-wordimp-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "OUT");
        std::ofstream text(dir / "IN.TXT", std::ios::binary);
        char line[80];
        for (int i = 1; i <= largest_line_count; ++i) {
            std::snprintf(line, sizeof line, "Item %06d    %8d    quarterly figures\n", i, i * 7);
            text << line;
        }
        std::ofstream(dir / "answers", std::ios::binary) << "C:\\IN.TXT\n\nC:\\OUT\nP\n\n";
        std::ofstream(dir / "paging.awk", std::ios::binary) <<
            "function start() { page++; name = sprintf(\"OUT/P%03d.wdf\", page);\n"
            "  for (i = 0; i < 55; i++) printf \"\\r\\n\" > name; entry = 0 }\n"
            "function finish() { while (entry < 64) { printf \"\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\" > name; entry++ }\n"
            "  close(name) }\n"
            "BEGIN { start() }\n"
            "{ if (index($0, \"\\f\") == 1) { finish(); start(); next }\n"
            "  printf \"%s\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\", $0 > name; entry++\n"
            "  if (entry == 64) { close(name); start() } }\n"
            "END { finish() }\n";
    }
    ~Scratch() { fs::remove_all(dir); }
    void clear_output() {
        fs::remove_all(dir / "OUT");
        fs::create_directories(dir / "OUT");
    }
    int files_written() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "OUT")) ++n;
        return n;
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void run_command(benchmark::State& state, const std::string& command) {
    Scratch& s = scratch();
    for (auto _ : state) {
        state.PauseTiming();
        s.clear_output();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
    }
    if (s.files_written() != 999) state.SkipWithError("not 999 files written");
    state.counters["lines_per_s"] =
        benchmark::Counter(double(largest_line_count) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WordimpLargestText(benchmark::State& state) {
    const std::string dir = scratch().dir.string();
    run_command(state, "cd '" + dir + "' && VRX_DRIVES='C=" + dir + "' '" WORDIMP_PROGRAM "' < answers > /dev/null");
}

void BM_AwkSamePaging(benchmark::State& state) {
    run_command(state, "cd '" + scratch().dir.string() + "' && awk -f paging.awk IN.TXT");
}

BENCHMARK(BM_WordimpLargestText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AwkSamePaging)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
