// The file list as the chooser shows it (the list emptied, the directory
// searched into it, sorted by name and type, its frame and first page
// drawn) against `ls -l` on the same directory of 10 to 20,000 files and
// against the floor (bench/list_floor.cpp: read every name, sort, look at
// the first 400 and write a line for each), interleaved in one run, each
// round in a turned order; the medians and their ratios. A cold listing is
// a machine's first, which reads the directory's names from the host (the
// machine itself was started before the clock); a warm one is the next,
// from the names the machine keeps. The list holds its first 400 entries,
// as the chooser does; ls lists them all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/bench_support.h"
#include "lib/utilities/utilities_context.h"
#include "lib/forms/file_list.h"
#include "lib/screen/screen_ops.h"
#include "platform/frontend/frontend.h"
#include "platform/machine.h"

namespace {

using vrx::bench::median;
using vrx::bench::run_quietly;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 15;

// The directory of `count` files, on a scratch drive C:.
struct ListFolder {
    explicit ListFolder(int count) {
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "f%05d.dat", (count - 1 - i) % 100000);
            std::ofstream(folder.host(name)) << "figures " << i << "\n";
        }
    }
    vrx::bench::ScratchFolder folder{"vrx-list-bench"};
};

// A started machine on the folder, with a library context.
struct ListMachine {
    explicit ListMachine(const std::string& root) : library(root), ctx(library.ctx.get()) {}
    // The number of entries listed.
    int show() {
        vrx::clear_file_list(*ctx);
        ctx->file_list.list_directory = "C:\\";
        const int found = vrx::build_file_list(*ctx, "C:\\*.*");
        vrx::sort_file_list(*ctx, vrx::sort_key::name, vrx::sort_key::type);
        vrx::show_file_list(*ctx);
        return found;
    }

    vrx::bench::LibraryMachine library;
    vrx::Context* ctx;
};

double milliseconds_of(const std::function<bool()>& work) {
    const Clock::time_point start = Clock::now();
    const bool ok = work();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return ok ? ms : -1;
}

struct Way {
    const char* name;
    std::function<bool()> run;
    std::vector<double> ms;
};

void BM_FileListAgainstLsLong(benchmark::State& state) {
    const int count = int(state.range(0));
    ListFolder folder(count);
    const std::string root = folder.folder.root;
    const int expected = std::min(count, int(vrx::file_list_capacity));
    // The machine of a cold listing is started before its clock, and kept
    // for the warm one that follows in the same round.
    std::unique_ptr<ListMachine> machine;
    std::vector<Way> ways;
    ways.push_back({"cold", [&] { return machine->show() == expected; }, {}});
    ways.push_back({"warm", [&] { return machine->show() == expected; }, {}});
    ways.push_back({"ls -l", [&] { return run_quietly({"ls", "-l", root}); }, {}});
    ways.push_back({"floor", [&] { return run_quietly({LIST_FLOOR, root}); }, {}});
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            machine = std::make_unique<ListMachine>(root);
            // The cold listing comes before the warm; the others take turns around them.
            const size_t order[3][4] = {{0, 1, 2, 3}, {2, 0, 1, 3}, {3, 2, 0, 1}};
            for (size_t k : order[round % 3]) {
                const double ms = milliseconds_of(ways[k].run);
                if (ms < 0) {
                    state.SkipWithError(k < 2 ? "the list did not hold every file it can" : "a yardstick failed");
                    return;
                }
                ways[k].ms.push_back(ms);
            }
            machine.reset();
        }
        state.SetIterationTime(median(ways[0].ms) / 1000);
    }
    const double cold = median(ways[0].ms), warm = median(ways[1].ms), ls = median(ways[2].ms),
                 floor = median(ways[3].ms);
    state.counters["cold_per_ls"] = cold / ls;
    state.counters["warm_per_ls"] = warm / ls;
    state.counters["cold_per_floor"] = cold / floor;
    state.counters["warm_per_floor"] = warm / floor;
    std::printf("file list of %5d files: cold %6.2f ms, warm %6.2f ms; ls -l %6.2f ms: %.2f, %.2f; "
                "floor %6.2f ms: %.2f, %.2f (medians of %d interleaved rounds)\n",
                count, cold, warm, ls, cold / ls, warm / ls, floor, cold / floor, warm / floor, rounds);
}
BENCHMARK(BM_FileListAgainstLsLong)
    ->Arg(10)->Arg(100)->Arg(400)->Arg(1000)->Arg(4000)->Arg(20000)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
