// A 100 MB copy as the Utilities make it (copy_file: 4096-byte chunks
// through the help screen buffer into a side name, the date stamped, the
// copy committed to the disk and closed, then renamed to its name) against
// `cp`, `dd bs=4096`, and each of those followed by a commit of the copy to
// the disk (`sync FILE`, `dd conv=fsync`), the fair yardsticks for a copy
// that reaches the disk before it takes its name. Interleaved in one run,
// each round in a turned order; every target is removed (untimed) before it
// is written again. The copy's bytes are compared with the source's.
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

#include "bench/bench_support.h"
#include "lib/core/context.h"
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
        std::string pattern = (fs::temp_directory_path() / "vrx-copy-bench-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        std::ofstream out(host("source.dat"), std::ios::binary);
        std::vector<char> bytes(1 << 20);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 251);
        for (size_t done = 0; done < copy_bytes; done += bytes.size()) out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        vrx::machine::Config config;
        config.frontend = vrx::machine::FrontendKind::headless;
        config.drives.push_back(vrx::machine::DriveMapping{'C', root});
        machine = std::make_unique<vrx::machine::Machine>(config, vrx::machine::make_frontend(config));
        machine->start();
        ctx = std::make_unique<vrx::Context>(*machine);
        vrx::fill_screen_op_table(*ctx);
        ctx->help.help_screen_buffer = machine->heap.allocate(vrx::copy_chunk_bytes);
    }
    ~CopyMachine() {
        ctx.reset();
        machine->stop();
        machine.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string host(const char* name) const { return (fs::path(root) / name).string(); }

    bool utilities_copy() {
        vrx::FileBlock source, destination;
        if (!vrx::parse_file_name(*ctx, "C:\\SOURCE.DAT", vrx::DIR_DATA, "", source) ||
            !vrx::parse_file_name(*ctx, "C:\\COPY.DAT", vrx::DIR_DATA, "", destination))
            return false;
        return vrx::copy_file(*ctx, source, destination, "Copying C:\\SOURCE.DAT to C:\\COPY.DAT",
                              vrx::OnBreak::delete_partial) == vrx::CopyOutcome::copied;
    }

    std::string root;
    std::unique_ptr<vrx::machine::Machine> machine;
    std::unique_ptr<vrx::Context> ctx;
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

void BM_UtilitiesCopyAgainstCpAndDd(benchmark::State& state) {
    CopyMachine bench;
    const std::string source = bench.host("source.dat");
    struct Way {
        const char* name;
        std::string target;
        std::function<bool()> copy;
        std::vector<double> ms;
    };
    std::vector<Way> ways;
    ways.push_back({"vrx", bench.host("copy.dat"), [&] { return bench.utilities_copy(); }, {}});
    ways.push_back({"cp", bench.host("cp.dat"), {}, {}});
    ways.push_back({"dd bs=4096", bench.host("dd.dat"), {}, {}});
    ways.push_back({"cp + sync", bench.host("cps.dat"), {}, {}});
    ways.push_back({"dd bs=4096 conv=fsync", bench.host("dds.dat"), {}, {}});
    ways[1].copy = [&, t = ways[1].target] { return run_quietly({"cp", source, t}); };
    ways[2].copy = [&, t = ways[2].target] { return run_quietly({"dd", "if=" + source, "of=" + t, "bs=4096"}); };
    ways[3].copy = [&, t = ways[3].target] { return run_quietly({"cp", source, t}) && run_quietly({"sync", t}); };
    ways[4].copy = [&, t = ways[4].target] {
        return run_quietly({"dd", "if=" + source, "of=" + t, "bs=4096", "conv=fsync"});
    };
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (size_t k = 0; k < ways.size(); ++k) {
                Way& way = ways[(k + size_t(round)) % ways.size()];
                std::error_code ignored;
                fs::remove(way.target, ignored);
                ::sync();  // no write-back of an earlier copy is paid by this one
                const auto start = std::chrono::steady_clock::now();
                if (!way.copy()) {
                    state.SkipWithError((std::string(way.name) + " failed").c_str());
                    return;
                }
                way.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
        }
        if (!same_bytes(source, ways[0].target)) {
            state.SkipWithError("the copy differs from the source");
            return;
        }
        state.SetIterationTime(median(ways[0].ms) / 1000);
    }
    const double vrx = median(ways[0].ms);
    state.counters["vrx_ms"] = vrx;
    std::printf("100 MB copy through the Utilities: %.0f ms (median of %d interleaved runs)\n", vrx, rounds);
    for (size_t k = 1; k < ways.size(); ++k) {
        const double y = median(ways[k].ms);
        std::printf("  %-22s %6.0f ms   vrx / it %.2f\n", ways[k].name, y, vrx / y);
    }
    state.counters["vrx_per_cp"] = vrx / median(ways[1].ms);
    state.counters["vrx_per_dd"] = vrx / median(ways[2].ms);
    state.counters["vrx_per_cp_sync"] = vrx / median(ways[3].ms);
    state.counters["vrx_per_dd_fsync"] = vrx / median(ways[4].ms);
}
BENCHMARK(BM_UtilitiesCopyAgainstCpAndDd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
