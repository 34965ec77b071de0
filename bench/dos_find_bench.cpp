// Listing a directory through find first and find next, as the file list
// does, against `ls -l` on the same directory, interleaved in one run. The
// comparison prints the medians and their ratio (vrx / ls).
//
// BM_DosFindList alone is for counting host calls: its directory and
// machine are made once per size and kept, so with strace -c -f the calls
// of one listing are (count with N repetitions - count with 1) / (N - 1).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/bench_support.h"
#include "platform/frontend/frontend.h"
#include "platform/machine.h"

namespace {

using vrx::bench::median;
using vrx::bench::run_quietly;

using namespace vrx::machine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A directory of `count` small files as drive C: of a machine.
struct Listing {
    explicit Listing(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%05d.dat", i);
            std::ofstream(folder.host(name)) << "figures " << i << "\n";
        }
        machine = vrx::bench::machine_on(folder.root);
        machine->dos.set_transfer_address(FarPtr{0x0000, layout::arena_segment});
    }
    // What the file list does: every name, size and date of "*.*".
    int list() {
        Dos& dos = machine->dos;
        int found = 0;
        for (DosStatus s = dos.find_first("C:\\*.*", 0); s.ok(); s = dos.find_next()) ++found;
        return found;
    }
    vrx::bench::ScratchFolder folder{"vrx-find-bench"};
    std::unique_ptr<Machine> machine;  // goes before the folder
};

Listing& listing(int count) {
    static std::map<int, std::unique_ptr<Listing>> made;
    std::unique_ptr<Listing>& l = made[count];
    if (!l) l = std::make_unique<Listing>(count);
    return *l;
}

// Runs a command with its output to /dev/null; false when it fails.
double milliseconds_of(const std::function<bool()>& work) {
    Clock::time_point start = Clock::now();
    bool ok = work();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return ok ? ms : -1;
}

void BM_DosFindList(benchmark::State& state) {
    Listing& l = listing(int(state.range(0)));
    for (auto _ : state)
        if (l.list() != state.range(0)) state.SkipWithError("not every file found");
}
BENCHMARK(BM_DosFindList)->Arg(10)->Arg(100)->Arg(400)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Each iteration lists the directory once each way, the order alternating.
void BM_FindAgainstLsLong(benchmark::State& state) {
    int count = int(state.range(0));
    Listing& l = listing(count);
    auto vrx = [&] { return l.list() == count; };
    auto ls = [&] { return run_quietly({"ls", "-l", l.folder.root}); };
    std::vector<double> vrx_ms, ls_ms;
    for (auto _ : state) {
        bool vrx_first = vrx_ms.size() % 2 == 0;
        double a = milliseconds_of(vrx_first ? std::function<bool()>(vrx) : ls);
        double b = milliseconds_of(vrx_first ? std::function<bool()>(ls) : vrx);
        double v = vrx_first ? a : b, y = vrx_first ? b : a;
        if (v < 0 || y < 0) {
            state.SkipWithError("a listing failed");
            return;
        }
        vrx_ms.push_back(v);
        ls_ms.push_back(y);
        state.SetIterationTime(v / 1000);
    }
    state.counters["vrx_ms"] = median(vrx_ms);
    state.counters["ls_ms"] = median(ls_ms);
    state.counters["ratio"] = median(vrx_ms) / median(ls_ms);
}
BENCHMARK(BM_FindAgainstLsLong)
    ->Arg(10)->Arg(100)->Arg(400)->Arg(1000)->Arg(4000)
    ->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
