// DOS read and write throughput through the machine (4096-byte chunks to
// and from emulated memory) against plain host reads and writes of the
// same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/frontend/frontend.h"
#include "platform/machine.h"

namespace {

using namespace vrx::machine;
namespace fs = std::filesystem;

constexpr uint16_t chunk_bytes = 4096;
constexpr size_t file_bytes = 4 << 20;  // 4 MiB per iteration

// A machine on a temporary C: drive, removed again at the end.
struct BenchMachine {
    BenchMachine() {
        std::string pattern = (fs::temp_directory_path() / "vrx-bench-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        Config config;
        config.frontend = FrontendKind::headless;
        config.drives.push_back(DriveMapping{'C', root});
        machine = std::make_unique<Machine>(config, make_frontend(config));
    }
    ~BenchMachine() {
        machine.reset();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string host(const char* name) const { return (fs::path(root) / name).string(); }

    std::string root;
    std::unique_ptr<Machine> machine;
};

const FarPtr buffer{0x0000, layout::arena_segment};

void BM_DosWrite(benchmark::State& state) {
    BenchMachine bench;
    Dos& dos = bench.machine->dos;
    for (auto _ : state) {
        DosResult<uint16_t> h = dos.create("bench.dat", 0);
        if (!h.ok()) {
            state.SkipWithError("create failed");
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
        while (dos.read(h.value, buffer, chunk_bytes).value == chunk_bytes) {
        }
        dos.close(h.value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes));
}
BENCHMARK(BM_DosRead);

void BM_HostWrite(benchmark::State& state) {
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
        while (::read(fd, bytes.data(), chunk_bytes) == chunk_bytes) {
        }
        ::close(fd);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes));
}
BENCHMARK(BM_HostRead);

}  // namespace
