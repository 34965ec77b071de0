// wordimp importing the largest text it accepts (999 pages, 63,935 lines:
// one line more would ask for a 1000th page), against a plain awk script
// that does the same paging work and writes the same 999 files. The two run
// in turns, each round in the other order, so that the machine's state
// (caches, frequency) favours neither; the figures are the medians, and the
// two outputs are compared byte for byte. The floor, bench/wordimp_floor.cpp,
// writes the same files with nothing but an open, a write and a close each,
// and takes its turns with them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_support.h"

namespace {

using vrx::bench::median;

namespace fs = std::filesystem;

constexpr int largest_line_count = 999 * 64 - 1;
constexpr int rounds = 9;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
}

// The files of a directory by upper-cased name (DOS names have no case).
std::map<std::string, std::string> files_of(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files[upper(e.path().filename().string())] = read_bytes(e.path());
    return files;
}

// A scratch directory holding the text, the answers and the awk script;
// wordimp writes into W, awk into A.
struct Scratch {
    fs::path dir;
    Scratch() {
        dir = fs::temp_directory_path() / ("vrx-wordimp-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream text(dir / "IN.TXT", std::ios::binary);
        char line[80];
        for (int i = 1; i <= largest_line_count; ++i) {
            std::snprintf(line, sizeof line, "Item %06d    %8d    quarterly figures\n", i, i * 7);
            text << line;
        }
        std::ofstream(dir / "answers", std::ios::binary) << "C:\\IN.TXT\n\nC:\\W\nP\n\n";
        std::ofstream(dir / "paging.awk", std::ios::binary) <<
            "function start() { page++; name = sprintf(\"A/P%03d.wdf\", page);\n"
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
    void clear(const char* out) {
        fs::remove_all(dir / out);
        fs::create_directories(dir / out);
    }
};

// Seconds the command took, or a negative value when it failed.
double timed(const std::string& command) {
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    auto end = std::chrono::steady_clock::now();
    return status == 0 ? std::chrono::duration<double>(end - start).count() : -1.0;
}

void BM_WordimpAgainstAwk(benchmark::State& state) {
    Scratch s;
    const std::string dir = s.dir.string();
    const std::string wordimp =
        "cd '" + dir + "' && VRX_DRIVES='C=" + dir + "' '" WORDIMP_PROGRAM "' < answers > /dev/null";
    const std::string awk = "cd '" + dir + "' && awk -f paging.awk IN.TXT";
    const std::string floor = "cd '" + dir + "' && '" WORDIMP_FLOOR "' IN.TXT F";
    std::vector<double> wordimp_s, awk_s, floor_s;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            s.clear("W");
            s.clear("A");
            s.clear("F");
            const std::string* commands[3] = {&wordimp, &awk, &floor};
            std::vector<double>* times[3] = {&wordimp_s, &awk_s, &floor_s};
            for (int k = 0; k < 3; ++k) {
                const int way = (k + round) % 3;
                const double t = timed(*commands[way]);
                if (t < 0) {
                    state.SkipWithError(way == 0 ? "wordimp failed" : way == 1 ? "awk failed" : "the floor failed");
                    return;
                }
                times[way]->push_back(t);
            }
        }
        std::map<std::string, std::string> from_wordimp = files_of(s.dir / "W"), from_awk = files_of(s.dir / "A");
        if (from_wordimp.size() != 999 || from_wordimp != from_awk || from_wordimp != files_of(s.dir / "F")) {
            state.SkipWithError("wordimp, awk and the floor did not write the same 999 files");
            return;
        }
        state.SetIterationTime(median(wordimp_s));
    }
    double w = median(wordimp_s), a = median(awk_s), f = median(floor_s);
    state.counters["wordimp_ms"] = w * 1000;
    state.counters["awk_ms"] = a * 1000;
    state.counters["ratio"] = w / a;
    state.counters["per_floor"] = w / f;
    std::printf("wordimp 999 pages: %.1f ms, awk %.1f ms: %.2f; floor (a C writer) %.1f ms: %.2f "
                "(medians of %d interleaved rounds)\n", w * 1000, a * 1000, w / a, f * 1000, w / f, rounds);
}

BENCHMARK(BM_WordimpAgainstAwk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
