// The file list as the chooser shows it (the list emptied, the directory
// searched into it, sorted by name and type, its frame and first page
// drawn) against `ls -l` on the same directory of 10 to 4,000 files,
// interleaved in one run, each round in the other order; the medians and
// their ratio (vrx / ls). The list holds its first 400 entries, as the
// chooser does; ls lists them all.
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

struct ListMachine {
    explicit ListMachine(int count) {
        for (int i = 0; i < count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "f%05d.dat", (count - 1 - i) % 100000);
            std::ofstream(folder.host(name)) << "figures " << i << "\n";
        }
        library = std::make_unique<vrx::bench::LibraryMachine>(folder.root);
        ctx = library->ctx.get();
    }
    // The number of entries listed.
    int show() {
        vrx::clear_file_list(*ctx);
        ctx->file_list.list_directory = "C:\\";
        const int found = vrx::build_file_list(*ctx, "C:\\*.*");
        vrx::sort_file_list(*ctx, vrx::sort_key::name, vrx::sort_key::type);
        vrx::show_file_list(*ctx);
        return found;
    }

    vrx::bench::ScratchFolder folder{"vrx-list-bench"};
    std::unique_ptr<vrx::bench::LibraryMachine> library;  // goes before the folder
    vrx::Context* ctx = nullptr;
};

double milliseconds_of(const std::function<bool()>& work) {
    const Clock::time_point start = Clock::now();
    const bool ok = work();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return ok ? ms : -1;
}

void BM_FileListAgainstLsLong(benchmark::State& state) {
    const int count = int(state.range(0));
    ListMachine list(count);
    const int expected = std::min(count, int(vrx::file_list_capacity));
    std::function<bool()> vrx_way = [&] { return list.show() == expected; };
    std::function<bool()> ls_way = [&] { return run_quietly({"ls", "-l", list.folder.root}); };
    std::vector<double> vrx_ms, ls_ms;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const bool vrx_first = round % 2 == 0;
            const double a = milliseconds_of(vrx_first ? vrx_way : ls_way);
            const double b = milliseconds_of(vrx_first ? ls_way : vrx_way);
            const double v = vrx_first ? a : b, y = vrx_first ? b : a;
            if (v < 0 || y < 0) {
                state.SkipWithError(v < 0 ? "the list did not hold every file it can" : "ls failed");
                return;
            }
            vrx_ms.push_back(v);
            ls_ms.push_back(y);
        }
        state.SetIterationTime(median(vrx_ms) / 1000);
    }
    const double v = median(vrx_ms), y = median(ls_ms);
    state.counters["vrx_ms"] = v;
    state.counters["ls_ms"] = y;
    state.counters["ratio"] = v / y;
    std::printf("file list of %d files: vrx %.2f ms, ls -l %.2f ms (medians of %d interleaved runs): ratio %.2f\n",
                count, v, y, rounds, v / y);
}
BENCHMARK(BM_FileListAgainstLsLong)
    ->Arg(10)->Arg(100)->Arg(400)->Arg(1000)->Arg(4000)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
