// DOS read and write throughput through the machine (4096-byte chunks to
// and from emulated memory) against plain host reads and writes of the
// same file; and a 100 MB copy through DOS handles against `cp` and
// `dd bs=4096` on the same file, interleaved in one run, printing the
// medians and the ratios (vrx / cp, vrx / dd).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/frontend/frontend.h"
#include "platform/machine.h"
#include "platform/terminal/run_on_machine.h"

namespace {

using vrx::bench::median;
using vrx::bench::run_quietly;

using namespace vrx::machine;
namespace fs = std::filesystem;

// A DOS transfer count is 16 bits wide, so a chunk must stay below 65536. It also divides the file
// sizes exactly: 4 MiB is 1024 chunks, and the copy's 100 MiB is 25600.
constexpr uint16_t chunk_bytes = 4096;
constexpr size_t file_bytes = 4 << 20;  // 4 MiB per iteration

// A machine on a temporary C: drive, removed again at the end.
struct BenchMachine {
    BenchMachine() {
        std::string pattern = (fs::temp_directory_path() / "vrx-bench-XXXXXX").string();
        // mkdtemp fills in the X's of pattern in place, so on success pattern itself is the
        // folder's name. On failure root is empty.
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        Config config;
        config.frontend = FrontendKind::headless;
        config.drives.push_back(DriveMapping{'C', root});
        machine = std::make_unique<Machine>(config, make_frontend(config));
    }
    ~BenchMachine() {
        // The machine goes before the folder that is its drive C:. Left to the members' own
        // destruction, it would go only after this body had removed the folder.
        machine.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The host path of a file in the root of drive C:, so host calls and DOS calls can reach the
    // same file.
    std::string host(const char* name) const { return (fs::path(root) / name).string(); }

    std::string root;
    std::unique_ptr<Machine> machine;
};

// Where the DOS transfers here read from and write to in emulated memory. Nothing allocates it,
// which works because these machines run no program that would use the arena.
const FarPtr buffer{0x0000, layout::arena_segment};

// Times a whole create, 1024 writes and a close in each iteration, always to the same name.
void BM_DosWrite(benchmark::State& state) {
    BenchMachine bench;
    Dos& dos = bench.machine->dos;
    for (auto _ : state) {
        DosResult<uint16_t> h = dos.create("bench.dat", 0);
        if (!h.ok()) {
            state.SkipWithError("create failed");
            // SkipWithError does not leave a range-for loop by itself, so the break has to.
            break;
        }
        for (size_t done = 0; done < file_bytes; done += chunk_bytes) dos.write(h.value, buffer, chunk_bytes);
        dos.close(h.value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes));
}
BENCHMARK(BM_DosWrite);

void BM_DosRead(benchmark::State& state) {
    BenchMachine bench;
    Dos& dos = bench.machine->dos;
    {
        // The file is written before the timed loop starts, so only open, read and close are
        // measured.
        DosResult<uint16_t> h = dos.create("bench.dat", 0);
        for (size_t done = 0; done < file_bytes; done += chunk_bytes) dos.write(h.value, buffer, chunk_bytes);
        dos.close(h.value);
    }
    for (auto _ : state) {
        DosResult<uint16_t> h = dos.open("bench.dat", 0);
        if (!h.ok()) {
            state.SkipWithError("open failed");
            break;
        }
        // Ends at the first count that is not a full chunk. The file is 1024 whole chunks, so that
        // takes one further read, at the end of the file.
        while (dos.read(h.value, buffer, chunk_bytes).value == chunk_bytes) {
        }
        dos.close(h.value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes));
}
BENCHMARK(BM_DosRead);

void BM_HostWrite(benchmark::State& state) {
    // Only the machine's folder is used here: the writes go straight to the host, in the same
    // chunks and total as BM_DosWrite.
    BenchMachine bench;
    std::vector<uint8_t> bytes(chunk_bytes);
    std::string path = bench.host("bench.dat");
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        for (size_t done = 0; done < file_bytes; done += chunk_bytes)
            benchmark::DoNotOptimize(::write(fd, bytes.data(), chunk_bytes));
        ::close(fd);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes));
}
BENCHMARK(BM_HostWrite);

void BM_HostRead(benchmark::State& state) {
    BenchMachine bench;
    std::vector<uint8_t> bytes(chunk_bytes);
    std::string path = bench.host("bench.dat");
    {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        for (size_t done = 0; done < file_bytes; done += chunk_bytes)
            benchmark::DoNotOptimize(::write(fd, bytes.data(), chunk_bytes));
        ::close(fd);
    }
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // The same ending as in BM_DosRead, so both sides make one read past the last full chunk.
        // An error returns -1 and ends the loop too.
        while (::read(fd, bytes.data(), chunk_bytes) == chunk_bytes) {
        }
        ::close(fd);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes));
}
BENCHMARK(BM_HostRead);

// ---- Many small files created in a subdirectory (as wordimp writes its pages) ----

constexpr int page_files = 999;
constexpr uint16_t page_bytes = 1024;

// Made on the first call and kept, so the DOS and the host page benchmarks work in the same folder
// and its set-up stays out of their loops.
BenchMachine& pages_machine() {
    static BenchMachine* bench = [] {
        auto* b = new BenchMachine;
        fs::create_directory(b->host("out"));
        return b;
    }();
    return *bench;
}

void BM_DosCreatePages(benchmark::State& state) {
    Dos& dos = pages_machine().machine->dos;
    char name[32];
    for (auto _ : state) {
        for (int i = 1; i <= page_files; ++i) {
            // Three digits hold 1 to 999, giving P001.WDF to P999.WDF, so page_files cannot grow
            // past 999 without widening the names. The files are not removed between iterations:
            // from the second on, each create meets a name that is already there.
            std::snprintf(name, sizeof name, "C:\\OUT\\P%03d.WDF", i);
            DosResult<uint16_t> h = dos.create(name, 0);
            if (!h.ok()) {
                state.SkipWithError("create failed");
                return;
            }
            dos.write(h.value, buffer, page_bytes);
            dos.close(h.value);
        }
    }
    // Items are files, so the rate reported is files created per second, 999 to an iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * page_files);
}
BENCHMARK(BM_DosCreatePages)->Unit(benchmark::kMillisecond);

// The yardstick: the same files created, written and closed on the host.
void BM_HostCreatePages(benchmark::State& state) {
    BenchMachine& bench = pages_machine();
    std::vector<uint8_t> bytes(page_bytes);
    char name[32];
    for (auto _ : state) {
        for (int i = 1; i <= page_files; ++i) {
            std::snprintf(name, sizeof name, "out/p%03d.wdf", i);
            // The path string is built inside the timed loop and so counts in the host's figure.
            // It lives until the open call has returned.
            int fd = ::open(bench.host(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * page_files);
}
BENCHMARK(BM_HostCreatePages)->Unit(benchmark::kMillisecond);

// ---- A 100 MB copy: DOS handles, cp, dd ----

constexpr size_t copy_bytes = 100u << 20;

// The machine and its 100 MB source file, made once and kept, so that
// strace -c -f counts of N repetitions less one give the copies' own calls.
BenchMachine& copy_machine() {
    static BenchMachine* bench = [] {
        auto* b = new BenchMachine;
        int fd = ::open(b->host("source.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        std::vector<uint8_t> bytes(1 << 20);
        // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while
        // byte 256 is 1792 + 1, which is 1 after the cast.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 251);
        // Writes the 1 MiB block 100 times. A failed or short write stops early, and dos_copy then
        // reports failure because its total falls short of copy_bytes.
        for (size_t done = 0; done < copy_bytes; done += bytes.size())
            if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) break;
        ::close(fd);
        return b;
    }();
    return *bench;
}

// What a copy command does: read 4096 bytes into its buffer, write them.
bool dos_copy(Dos& dos, const char* from, const char* to) {
    DosResult<uint16_t> in = dos.open(from, 0);
    DosResult<uint16_t> out = dos.create(to, 0);
    // Both handles are asked for before either is checked, so one may be good and the other not.
    // The closes at the end therefore test each separately.
    bool ok = in.ok() && out.ok();
    size_t copied = 0;
    while (ok) {
        DosResult<uint16_t> got = dos.read(in.value, buffer, chunk_bytes);
        // A read error leaves the loop with ok still true, just as the end of the file does. The
        // total tells them apart in the return value.
        if (!got.ok() || got.value == 0) break;
        // Writes as many bytes as were read, and counts a short write, as on a full disk, as a
        // failure.
        ok = dos.write(out.value, buffer, got.value).value == got.value;
        copied += got.value;
    }
    if (in.ok()) dos.close(in.value);
    if (out.ok()) dos.close(out.value);
    return ok && copied == copy_bytes;
}

void BM_DosCopy100MB(benchmark::State& state) {
    BenchMachine& bench = copy_machine();
    for (auto _ : state)
        if (!dos_copy(bench.machine->dos, "source.dat", "copy.dat")) state.SkipWithError("copy failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy_bytes));
}
BENCHMARK(BM_DosCopy100MB)->Unit(benchmark::kMillisecond);

// Each iteration copies once each way, the order turning round each time;
// every target is removed (untimed) before it is written again.
void BM_CopyAgainstCpAndDd(benchmark::State& state) {
    BenchMachine& bench = copy_machine();
    std::string source = bench.host("source.dat");
    // In the same order as ways and ms below: index 0 is vrx, 1 is cp, 2 is dd. The first is the
    // host path of the copy.dat that dos_copy makes on drive C:.
    std::vector<std::string> targets = {bench.host("copy.dat"), bench.host("cp.dat"), bench.host("dd.dat")};
    std::vector<std::function<bool()>> ways = {
        [&] { return dos_copy(bench.machine->dos, "source.dat", "copy.dat"); },
        [&] { return run_quietly({"cp", source, targets[1]}); },
        [&] { return run_quietly({"dd", "if=" + source, "of=" + targets[2], "bs=4096"}); },
    };
    std::vector<std::vector<double>> ms(ways.size());
    size_t round = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < ways.size(); ++k) {
            // Round 0 runs vrx, cp, dd; round 1 cp, dd, vrx; round 2 dd, vrx, cp. Over three
            // rounds each way has had each place once.
            size_t way = (k + round) % ways.size();
            std::error_code ignored;
            // Done before the clock starts. In the first round there may be nothing to remove,
            // which is no error here.
            fs::remove(targets[way], ignored);
            auto start = std::chrono::steady_clock::now();
            if (!ways[way]()) {
                state.SkipWithError("a copy failed");
                return;
            }
            ms[way].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // The iteration's time is vrx's copy alone, in seconds: 250 ms is given as 0.25. The cp
        // and dd times appear only in the counters.
        state.SetIterationTime(ms[0].back() / 1000);
        ++round;
    }
    state.counters["vrx_ms"] = median(ms[0]);
    state.counters["cp_ms"] = median(ms[1]);
    state.counters["dd_ms"] = median(ms[2]);
    // A ratio of the two medians, not the median of each round's ratio.
    state.counters["vrx_per_cp"] = median(ms[0]) / median(ms[1]);
    state.counters["vrx_per_dd"] = median(ms[0]) / median(ms[2]);
}
// Nine rounds are three full turns of the order, so keep the count a multiple of three. Without
// UseManualTime the library would time all three copies and the removals together.
BENCHMARK(BM_CopyAgainstCpAndDd)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
