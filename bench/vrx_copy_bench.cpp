// A 100 MB copy as a user makes it: the vrx program itself, started on an
// installed system with a key script (the headless front-end), goes to
// the Utilities' Files, marks the file and copies it to C:\, then quits.
// The copy's time is the program's run less that of the same key script
// with the copy's target answered Esc (the start, the list and the quit),
// the two taken in the same round. It is set against `cp`, against `cp`
// then `sync FILE`, which like the copy reaches the disk, and against the
// floors of reading the file, `cat FILE > /dev/null`, and of moving its
// bytes once in memory (a memcpy of 100 MB). The ways take turns, each
// round in a turned order; before each (untimed) a new name is removed or
// a file to be replaced is made afresh, and the host's write-back of the
// last copy is waited for. The copies' bytes are compared with the
// source's. With VRX_BENCH_BEFORE naming another build's vrx, that program
// takes its turns too, for a before and after in one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/bench_system.h"

namespace {

using vrx::bench::median;
using vrx::bench::run_quietly;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t copy_bytes = 100u << 20;
constexpr int rounds = 7;

// The key script: to the Files of the Utilities with the one file listed,
// marked, the copy asked for; then `target` typed at its prompt; then
// back out of the menus and the quit answered Yes.
std::string keys(const std::string& file, const std::string& target) {
    return "<Enter>uf<wait>s<wait>c:\\data\\" + file + "<Enter><wait><F7>c<wait>" + target +
           "<wait><Esc><wait><Esc><wait><Esc><wait><Esc><wait>y";
}

// Runs vrx in the system's folder with the key script; true when it ended
// with status 0.
bool run_vrx(const fs::path& dir, const fs::path& script, const std::string& vrx = VRX_PROGRAM) {
    const std::string command = "cd '" + dir.string() + "' && VRX_FRONTEND=headless VRX_BELL=off VRX_KEYS='" +
                                script.string() + "' exec '" + vrx + "' >/dev/null 2>&1";
    return run_quietly({"sh", "-c", command});
}

bool same_bytes(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    for (;;) {
        x.read(p.data(), std::streamsize(p.size()));
        y.read(q.data(), std::streamsize(q.size()));
        if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) return false;
        if (x.gcount() == 0) return x.eof() && y.eof();
    }
}

// The file to be replaced is the source with its first byte changed, so
// that a copy over it shows in its bytes.
bool differ_at_start(const fs::path& file) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    char first = 0;
    if (!f.read(&first, 1)) return false;
    f.seekp(0);
    first = char(~first);
    return bool(f.write(&first, 1));
}

struct Way {
    const char* name;
    fs::path target;  // removed before each run, or made afresh when it replaces
    bool replaces;
    std::function<bool()> run;
    std::vector<double> ms;
};

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_VrxCopyAgainstCp(benchmark::State& state) {
    vrx::bench::InstalledSystem system(VRX_SOURCE_DIR, VRX_BUILD_DIR, "vrx-copy-program-bench");
    if (!system.ok) {
        state.SkipWithError("no installed system (build the installer and the diskettes first)");
        return;
    }
    const fs::path data = system.dir / "data", source = data / "big.dat";
    {
        std::ofstream out(source, std::ios::binary);
        std::vector<char> bytes(1 << 20);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 251);
        for (size_t done = 0; done < copy_bytes; done += bytes.size()) out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    const fs::path copy_keys = system.scratch / "copy.keys", over_keys = system.scratch / "over.keys",
                   none_keys = system.scratch / "none.keys";
    std::ofstream(copy_keys) << keys("big.dat", "c:\\<Enter>");
    std::ofstream(over_keys) << keys("big.dat", "c:\\<Enter><wait>y");
    std::ofstream(none_keys) << keys("big.dat", "<Esc>");
    const fs::path copied = system.dir / "big.dat";
    const auto cp = [&](const fs::path& to) { return run_quietly({"cp", source.string(), to.string()}); };
    std::vector<Way> ways;
    ways.push_back({"vrx: start, list, copy to a new name, quit", copied, false,
                    [&] { return run_vrx(system.dir, copy_keys); }, {}});
    ways.push_back({"vrx: start, list, copy over a file, quit", copied, true,
                    [&] { return run_vrx(system.dir, over_keys); }, {}});
    ways.push_back({"vrx: start, list, no copy, quit", {}, false, [&] { return run_vrx(system.dir, none_keys); }, {}});
    ways.push_back({"cp", system.scratch / "cp.dat", false, {}, {}});
    ways.push_back({"cp onto a file, then sync FILE", system.scratch / "cpover.dat", true, {}, {}});
    ways.push_back({"cat FILE > /dev/null", {}, false, [&] { return run_quietly({"cat", source.string()}); }, {}});
    // Moving the bytes once in memory, between two buffers already touched.
    std::vector<char> from(copy_bytes, 'a'), to(copy_bytes, 'b');
    ways.push_back({"memcpy of 100 MB", {}, false, [&] {
                        std::memcpy(to.data(), from.data(), copy_bytes);
                        return to[copy_bytes / 2] == 'a';
                    }, {}});
    ways.push_back({"cp to a new name, then sync FILE", system.scratch / "cpsync.dat", false, {}, {}});
    const auto cp_sync = [&](const fs::path& t) { return cp(t) && run_quietly({"sync", t.string()}); };
    ways[3].run = [&, t = ways[3].target] { return cp(t); };
    ways[4].run = [&, t = ways[4].target] { return cp_sync(t); };
    ways[7].run = [&, t = ways[7].target] { return cp_sync(t); };
    const char* before = std::getenv("VRX_BENCH_BEFORE");
    if (before && *before) {
        const std::string old_vrx = before;
        ways.push_back({"the other vrx: new name", copied, false, [&, old_vrx] { return run_vrx(system.dir, copy_keys, old_vrx); }, {}});
        ways.push_back({"the other vrx: over a file", copied, true, [&, old_vrx] { return run_vrx(system.dir, over_keys, old_vrx); }, {}});
        ways.push_back({"the other vrx: no copy", {}, false, [&, old_vrx] { return run_vrx(system.dir, none_keys, old_vrx); }, {}});
    }
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t k = 0; k < ways.size(); ++k) {
                Way& way = ways[(k + size_t(round)) % ways.size()];
                std::error_code ignored;
                if (!way.target.empty()) fs::remove(way.target, ignored);
                if (way.replaces && !(cp(way.target) && differ_at_start(way.target))) {
                    state.SkipWithError("the file to be replaced was not made");
                    return;
                }
                ::sync();  // no write-back of an earlier copy is paid by this one
                const Clock::time_point start = Clock::now();
                if (!way.run()) {
                    state.SkipWithError((std::string(way.name) + " failed").c_str());
                    return;
                }
                way.ms.push_back(ms_since(start));
                if (!way.target.empty() && way.target == copied && !same_bytes(source, copied)) {
                    state.SkipWithError((std::string(way.name) + ": the copy differs from the source").c_str());
                    return;
                }
            }
        }
        state.SetIterationTime(median(ways[0].ms) / 1000);
    }
    // The copy's own time: each round's run less that round's run without it.
    const auto copy_ms = [&](size_t k, size_t without = 2) {
        std::vector<double> less;
        for (size_t r = 0; r < ways[k].ms.size(); ++r) less.push_back(ways[k].ms[r] - ways[without].ms[r]);
        return median(less);
    };
    const double fresh = copy_ms(0), over = copy_ms(1);
    const double cp_ms = median(ways[3].ms), cp_over_sync = median(ways[4].ms), cat_ms = median(ways[5].ms),
                 memcpy_ms = median(ways[6].ms), cp_new_sync = median(ways[7].ms);
    std::printf("vrx without the copy (start, list, quit): %.1f ms; medians of %d interleaved rounds\n",
                median(ways[2].ms), rounds);
    std::printf("100 MB copy in vrx, new name:   %6.1f ms   cp %6.1f ms: %.2f   cp, sync FILE %6.1f ms: %.2f   "
                "floor, cat > /dev/null %6.1f ms: %.2f\n",
                fresh, cp_ms, fresh / cp_ms, cp_new_sync, fresh / cp_new_sync, cat_ms, fresh / cat_ms);
    std::printf("100 MB copy in vrx, over a file: %6.1f ms   cp, sync FILE %6.1f ms: %.2f   floor, cat > /dev/null: %.2f\n",
                over, cp_over_sync, over / cp_over_sync, over / cat_ms);
    std::printf("floor, memcpy of 100 MB: %.1f ms; the copy under a new name is %.2f of it\n", memcpy_ms,
                fresh / memcpy_ms);
    if (ways.size() > 8) {
        const double other_fresh = copy_ms(8, 10), other_over = copy_ms(9, 10);
        std::printf("the other vrx (%s): new name %6.1f ms: %.2f of cp, %.2f of cp, sync FILE; "
                    "over a file %6.1f ms: %.2f of cp, sync FILE\n",
                    before, other_fresh, other_fresh / cp_ms, other_fresh / cp_new_sync, other_over,
                    other_over / cp_over_sync);
    }
    state.counters["new_per_cp"] = fresh / cp_ms;
    state.counters["new_per_cp_sync"] = fresh / cp_new_sync;
    state.counters["over_per_cp_sync"] = over / cp_over_sync;
    state.counters["new_per_cat"] = fresh / cat_ms;
}
BENCHMARK(BM_VrxCopyAgainstCp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
