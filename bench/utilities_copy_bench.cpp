// A 100 MB copy as the Utilities make it (copy_file: 4096-byte chunks
// through the help screen buffer into a side name, the date stamped,
// closed, then renamed to its name), under a new name against `cp` and
// `dd bs=4096`; and over an existing file, which the copy commits to the
// disk before it takes the name, against `cp` and `dd conv=fsync` that
// also reach the disk (`sync FILE` after the `cp`). Interleaved in one
// run, each round in a turned order; before each copy (untimed) a new
// name is removed and a file to be replaced is made afresh. The copies'
// bytes are compared with the source's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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
#include "lib/files/file_names.h"
#include "lib/screen/screen_ops.h"
#include "lib/utilities/file_utilities.h"
#include "platform/frontend/frontend.h"
#include "platform/machine.h"

namespace {

using vrx::bench::median;
using vrx::bench::run_quietly;
namespace fs = std::filesystem;

constexpr size_t copy_bytes = 100u << 20;
constexpr int rounds = 7;

// A machine on a scratch C: drive holding the 100 MB source, with a
// library context as start-up leaves it.
struct CopyMachine {
    CopyMachine() {
        std::ofstream out(host("source.dat"), std::ios::binary);
        std::vector<char> bytes(1 << 20);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 251);
        for (size_t done = 0; done < copy_bytes; done += bytes.size()) out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        library = std::make_unique<vrx::bench::LibraryMachine>(folder.root);
        ctx = library->ctx.get();
        ctx->help.help_screen_buffer = library->machine->heap.allocate(vrx::copy_chunk_bytes);
    }
    std::string host(const char* name) const { return folder.host(name); }

    bool utilities_copy(const std::string& to) {
        vrx::FileBlock source, destination;
        if (!vrx::parse_file_name(*ctx, "C:\\SOURCE.DAT", vrx::DIR_DATA, "", source) ||
            !vrx::parse_file_name(*ctx, "C:\\" + to, vrx::DIR_DATA, "", destination))
            return false;
        return vrx::copy_file(*ctx, source, destination, "Copying C:\\SOURCE.DAT to C:\\" + to,
                              vrx::OnBreak::delete_partial) == vrx::CopyOutcome::copied;
    }

    vrx::bench::ScratchFolder folder{"vrx-copy-bench"};
    std::unique_ptr<vrx::bench::LibraryMachine> library;  // goes before the folder
    vrx::Context* ctx = nullptr;
};

bool same_bytes(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    for (;;) {
        x.read(p.data(), std::streamsize(p.size()));
        y.read(q.data(), std::streamsize(q.size()));
        if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) return false;
        if (x.gcount() == 0) return x.eof() && y.eof();
    }
}

// One way of copying: its target, whether a file is there to be replaced
// when it starts, and its times.
struct Way {
    const char* name;
    std::string target;
    bool replaces;
    std::function<bool()> copy;
    std::vector<double> ms;
};

void print_against(const std::vector<Way>& ways, size_t vrx, std::vector<size_t> yardsticks) {
    const double own = median(ways[vrx].ms);
    std::printf("%s: %.0f ms (median of %d interleaved runs)\n", ways[vrx].name, own, rounds);
    for (size_t k : yardsticks) {
        const double y = median(ways[k].ms);
        std::printf("  %-34s %6.0f ms   vrx / it %.2f\n", ways[k].name, y, own / y);
    }
}

void BM_UtilitiesCopyAgainstCpAndDd(benchmark::State& state) {
    CopyMachine bench;
    const std::string source = bench.host("source.dat");
    std::vector<Way> ways;
    auto cp = [&](const std::string& t) { return run_quietly({"cp", source, t}); };
    auto dd = [&](const std::string& t, bool fsync) {
        std::vector<std::string> args{"dd", "if=" + source, "of=" + t, "bs=4096"};
        if (fsync) args.push_back("conv=fsync");
        return run_quietly(args);
    };
    ways.push_back({"100 MB copy through the Utilities, new name", bench.host("copy.dat"), false,
                    [&] { return bench.utilities_copy("COPY.DAT"); }, {}});
    ways.push_back({"cp", bench.host("cp.dat"), false, {}, {}});
    ways.push_back({"dd bs=4096", bench.host("dd.dat"), false, {}, {}});
    ways.push_back({"100 MB copy through the Utilities, replacing a file", bench.host("over.dat"), true,
                    [&] { return bench.utilities_copy("OVER.DAT"); }, {}});
    ways.push_back({"cp onto the file, then sync FILE", bench.host("cpover.dat"), true, {}, {}});
    ways.push_back({"dd bs=4096 conv=fsync onto the file", bench.host("ddover.dat"), true, {}, {}});
    ways[1].copy = [&, t = ways[1].target] { return cp(t); };
    ways[2].copy = [&, t = ways[2].target] { return dd(t, false); };
    ways[4].copy = [&, t = ways[4].target] { return cp(t) && run_quietly({"sync", t}); };
    ways[5].copy = [&, t = ways[5].target] { return dd(t, true); };
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t k = 0; k < ways.size(); ++k) {
                Way& way = ways[(k + size_t(round)) % ways.size()];
                std::error_code ignored;
                fs::remove(way.target, ignored);
                if (way.replaces && !cp(way.target)) {
                    state.SkipWithError("the file to be replaced was not made");
                    return;
                }
                ::sync();  // no write-back of an earlier copy is paid by this one
                const auto start = std::chrono::steady_clock::now();
                if (!way.copy()) {
                    state.SkipWithError((std::string(way.name) + " failed").c_str());
                    return;
                }
                way.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        }
        if (!same_bytes(source, ways[0].target) || !same_bytes(source, ways[3].target)) {
            state.SkipWithError("a copy differs from the source");
            return;
        }
        state.SetIterationTime(median(ways[0].ms) / 1000);
    }
    print_against(ways, 0, {1, 2});
    print_against(ways, 3, {4, 5});
    const char* counters[] = {"", "vrx_per_cp", "vrx_per_dd", "", "replacing_per_cp_sync", "replacing_per_dd_fsync"};
    for (size_t k : {1, 2, 4, 5})
        state.counters[counters[k]] = median(ways[k < 3 ? 0 : 3].ms) / median(ways[k].ms);
}
BENCHMARK(BM_UtilitiesCopyAgainstCpAndDd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
