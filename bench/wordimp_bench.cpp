// wordimp importing the largest text it accepts (999 pages, 63,935 lines:
// one line more would ask for a 1000th page), against a plain awk script
// that does the same paging work and writes the same 999 files. They run
// in turns, each round in another order, so that the machine's state
// (caches, frequency) favours none; the figures are the medians, and the
// outputs are compared byte for byte. The floor, bench/wordimp_floor.cpp,
// writes the same files with nothing but an open, a write and a close each,
// and takes its turns with them; so does another build's wordimp, named by
// VRX_BENCH_BEFORE_WORDIMP, for a before and after in one run.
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
using vrx::bench::quantile;
using vrx::bench::ratios;

namespace fs = std::filesystem;

constexpr int largest_line_count = 999 * 64 - 1;
constexpr int rounds = 31;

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
// each writes into O.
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
        std::ofstream(dir / "answers", std::ios::binary) << "C:\\IN.TXT\n\nC:\\O\nP\n\n";
        std::ofstream(dir / "paging.awk", std::ios::binary) <<
            "function start() { page++; name = sprintf(\"O/P%03d.wdf\", page);\n"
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
    const auto wordimp = [&](const std::string& program) {
        return "cd '" + dir + "' && VRX_DRIVES='C=" + dir + "' '" + program + "' < answers > /dev/null";
    };
    struct Way {
        const char* name;
        std::string command;
        std::vector<double> seconds;
    };
    std::vector<Way> ways = {{"wordimp", wordimp(WORDIMP_PROGRAM), {}},
                             {"awk", "cd '" + dir + "' && awk -f paging.awk IN.TXT", {}},
                             {"the floor", "cd '" + dir + "' && '" WORDIMP_FLOOR "' IN.TXT O", {}}};
    // Another build's wordimp, for a before and after in the same rounds.
    const char* before = std::getenv("VRX_BENCH_BEFORE_WORDIMP");
    if (before && *before) ways.push_back({"the other wordimp", wordimp(before), {}});
    // Each writes into the same folder, emptied just before: where the file
    // system puts a new folder's files, and what it last deleted there,
    // weigh on a thousand creates as much as the programs do.
    std::map<std::string, std::string> first;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t k = 0; k < ways.size(); ++k) {
                Way& way = ways[(k + size_t(round)) % ways.size()];
                s.clear("O");
                const double t = timed(way.command);
                if (t < 0) {
                    state.SkipWithError((std::string(way.name) + " failed").c_str());
                    return;
                }
                way.seconds.push_back(t);
                if (round > 0) continue;
                std::map<std::string, std::string> files = files_of(s.dir / "O");
                if (k == 0) first = std::move(files);
                if (first.size() != 999 || files_of(s.dir / "O") != first) {
                    state.SkipWithError("wordimp, awk and the floor did not write the same 999 files");
                    return;
                }
            }
        }
        state.SetIterationTime(median(ways[0].seconds));
    }
    const std::vector<double>&w_s = ways[0].seconds, &a_s = ways[1].seconds, &f_s = ways[2].seconds;
    const double w = median(w_s), a = median(a_s), f = median(f_s);
    const std::vector<double> per_floor = ratios(w_s, f_s);
    state.counters["wordimp_ms"] = w * 1000;
    state.counters["awk_ms"] = a * 1000;
    state.counters["ratio"] = w / a;
    state.counters["per_floor"] = w / f;
    std::printf("wordimp 999 pages: %.1f ms, awk %.1f ms: %.2f; floor (a C writer) %.1f ms: %.2f, each round's "
                "ratio to the floor %.2f to %.2f (quartiles) (medians of %d interleaved rounds)\n",
                w * 1000, a * 1000, w / a, f * 1000, w / f, quantile(per_floor, 0.25), quantile(per_floor, 0.75),
                rounds);
    if (ways.size() > 3) {
        const double b = median(ways[3].seconds);
        const std::vector<double> per_before = ratios(w_s, ways[3].seconds);
        std::printf("  the other wordimp (%s): %.1f ms, %.2f of the floor; this one is %.2f of it (quartiles of "
                    "the rounds %.2f to %.2f)\n", before, b * 1000, b / f, w / b, quantile(per_before, 0.25),
                    quantile(per_before, 0.75));
    }
}

BENCHMARK(BM_WordimpAgainstAwk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
