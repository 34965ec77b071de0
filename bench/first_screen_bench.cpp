// From starting vrx in a pseudo-terminal (80 x 25, TERM=xterm-256color) to
// its first full screen, the Programs menu under the title, against
// `dialog --menu` with eight items reaching its full menu box, started the
// same way; the two start in turns, each round in the other order, and the
// figures are the medians and their ratio (vrx / dialog). What each draws
// is read back through a terminal emulator (libvterm), so a screen counts
// once a user would see all of it. vrx's peak resident memory at its
// first menu (VmHWM) is reported beside.
//
// BM_HostCallsToFirstMenu runs vrx once under strace -c -f in the
// pseudo-terminal, ends the traced vrx once the first menu shows, and
// reports every host call made until then. BM_VrxBytes* count the bytes
// vrx writes for its first full screen and for one highlight move, with
// and without COLORTERM=truecolor.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/terminal/test_terminal.h"
#include "tests/harness/pty_program.h"

namespace {

using vrx::bench::median;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int rounds = 21;

// A ready installed system in a scratch folder, as the run command makes it.
struct System {
    fs::path scratch, dir;
    bool ok = false;
    System() {
        std::string pattern = (fs::temp_directory_path() / "vrx-start-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        scratch = pattern;
        dir = scratch / "system";
        const std::string install = std::string(VRX_SOURCE_DIR) + "/scripts/install_system.sh '" + dir.string() +
                                    "' '" + VRX_BUILD_DIR + "' >/dev/null";
        ok = std::system(install.c_str()) == 0;
    }
    ~System() {
        std::error_code ignored;
        if (!scratch.empty()) fs::remove_all(scratch, ignored);
    }
};

// One program in a pseudo-terminal, its output fed to a terminal emulator,
// in 16 colours or with COLORTERM=truecolor.
class PtyRun : public vrx::test::PtyProgram {
public:
    PtyRun(const std::string& directory, std::vector<std::string> argv, bool direct_colour = false)
        : PtyProgram(std::move(argv), directory, {direct_colour ? "COLORTERM=truecolor" : "COLORTERM"}) {}

    // Whether a row shows the text, code page 437 glyphs as their Unicode values.
    bool shows(std::u32string_view text) const {
        for (int r = 1; r <= 25; ++r)
            if (glyphs(r).find(text) != std::u32string::npos) return true;
        return false;
    }
    // Sends the signal to pid (the program's or one of its children) and
    // waits for the program to end.
    void finish(pid_t pid, int number) {
        kill(pid, number);
        wait_exit();
    }
};

const char* const program_names[] = {"Words", "Graphs", "Art", "Layout", "System"};

// vrx's first full screen: the title box and the whole Programs menu row.
bool vrx_first_screen(const PtyRun& run) {
    const std::u32string menu = run.glyphs(24);
    if (menu.find(U"Programs:") == std::u32string::npos || !run.shows(U"Version")) return false;
    for (const char* name : program_names) {
        std::u32string wide(name, name + std::char_traits<char>::length(name));
        if (menu.find(wide) == std::u32string::npos) return false;
    }
    return true;
}

std::vector<std::string> dialog_command() {
    std::vector<std::string> argv = {"dialog", "--menu", "Choose a program", "16", "50", "8"};
    const char* items[] = {"Words", "Graphs", "Art", "Layout", "Slides", "Output", "System", "Exit"};
    for (int i = 0; i < 8; ++i) {
        argv.push_back(std::to_string(i + 1));
        argv.push_back(items[i]);
    }
    return argv;
}

// dialog's full screen: the eighth item and both buttons.
bool dialog_first_screen(const PtyRun& run) {
    return run.shows(U"8  Exit") && run.shows(U"<Cancel>") && run.shows(U"OK  >");
}

// The process's peak resident memory so far (VmHWM) in KiB, or -1.
double peak_memory_kib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6);
    return -1;
}

// Milliseconds from the start to the full screen, or negative on failure.
double start_to_screen(const std::string& dir, std::vector<std::string> argv, bool (*complete)(const PtyRun&),
                       double* peak_kib = nullptr) {
    const Clock::time_point start = Clock::now();
    PtyRun run(dir, std::move(argv));
    if (run.pid() <= 0 || !run.wait_until([&] { return complete(run); })) return -1;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (peak_kib) *peak_kib = peak_memory_kib(run.pid());
    run.finish(run.pid(), SIGKILL);
    return ms;
}

void BM_StartAgainstDialog(benchmark::State& state) {
    System system;
    if (!system.ok) {
        state.SkipWithError("no installed system (build the installer and the diskettes first)");
        return;
    }
    const std::string dir = system.dir.string();
    std::vector<double> vrx_ms, dialog_ms, vrx_kib;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            double v = 0, d = 0, kib = 0;
            if (round % 2 == 0) {
                v = start_to_screen(dir, {VRX_PROGRAM}, vrx_first_screen, &kib);
                d = start_to_screen(dir, dialog_command(), dialog_first_screen);
            } else {
                d = start_to_screen(dir, dialog_command(), dialog_first_screen);
                v = start_to_screen(dir, {VRX_PROGRAM}, vrx_first_screen, &kib);
            }
            vrx_kib.push_back(kib);
            if (v < 0 || d < 0) {
                state.SkipWithError(v < 0 ? "vrx showed no first menu" : "dialog showed no menu (is it installed?)");
                return;
            }
            vrx_ms.push_back(v);
            dialog_ms.push_back(d);
        }
        state.SetIterationTime(median(vrx_ms) / 1000);
    }
    const double v = median(vrx_ms), d = median(dialog_ms);
    state.counters["vrx_ms"] = v;
    state.counters["dialog_ms"] = d;
    state.counters["ratio"] = v / d;
    state.counters["vrx_peak_kib"] = median(vrx_kib);
    std::printf("start to first full screen: vrx %.2f ms, dialog --menu %.2f ms (medians of %d interleaved runs): "
                "ratio %.2f; vrx peak memory at its first menu %.0f KiB\n", v, d, rounds, v / d, median(vrx_kib));
}
BENCHMARK(BM_StartAgainstDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The total of strace's summary ("... calls errors total"), or -1.
long summary_total(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    long total = -1;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() >= 4 && w.back() == "total") total = std::atol(w[3].c_str());
    }
    return total;
}

void BM_HostCallsToFirstMenu(benchmark::State& state) {
    System system;
    if (!system.ok) {
        state.SkipWithError("no installed system (build the installer and the diskettes first)");
        return;
    }
    const fs::path summary = system.dir / "strace.txt";
    long calls = -1;
    for (auto _ : state) {
        PtyRun run(system.dir.string(), {"strace", "-c", "-f", "-o", summary.string(), VRX_PROGRAM});
        if (!run.wait_until([&] { return vrx_first_screen(run); })) {
            state.SkipWithError("vrx under strace showed no first menu (is strace installed?)");
            return;
        }
        // strace writes its summary once its tracee is gone.
        run.finish(run.first_child(), SIGKILL);
        calls = summary_total(summary);
    }
    state.counters["host_calls"] = double(calls);
    std::printf("host calls before the first menu: %ld (goal: fewer than 400)\n", calls);
    if (calls < 0) state.SkipWithError("no strace summary");
}
BENCHMARK(BM_HostCallsToFirstMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whether the menu choice starting with `name` on the menu row shows on
// the light background of a highlight.
bool highlighted(const PtyRun& run, std::u32string_view name) {
    const size_t column = run.glyphs(24).find(name);
    if (column == std::u32string::npos) return false;
    const VTermScreenCell cell = run.terminal().cell(23, int(column));
    return VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx == 7 : cell.bg.rgb.red > 0x80;
}

// vrx's own bytes: its first full screen (the menu's highlight on System,
// the choice it starts on), and Left moving the highlight to Layout.
void terminal_bytes(benchmark::State& state, bool direct_colour) {
    System system;
    if (!system.ok) {
        state.SkipWithError("no installed system (build the installer and the diskettes first)");
        return;
    }
    size_t first = 0, move = 0;
    for (auto _ : state) {
        PtyRun run(system.dir.string(), {VRX_PROGRAM}, direct_colour);
        if (!run.wait_until([&] { return vrx_first_screen(run) && highlighted(run, U"System"); })) {
            state.SkipWithError("vrx showed no first menu");
            return;
        }
        run.wait_quiet();
        first = run.bytes();
        run.send("\x1b[D");
        if (!run.wait_until([&] { return highlighted(run, U"Layout") && !highlighted(run, U"System"); })) {
            state.SkipWithError("Left did not move the highlight");
            return;
        }
        run.wait_quiet();
        move = run.bytes() - first;
        run.finish(run.pid(), SIGKILL);
    }
    state.counters["first_screen_bytes"] = double(first);
    state.counters["highlight_move_bytes"] = double(move);
    std::printf("vrx terminal bytes%s: first screen %zu (goal: at most 3,500), highlight move %zu%s\n",
                direct_colour ? " with COLORTERM=truecolor" : " in 16 colours", first, move,
                direct_colour ? "" : " (goal: at most 44)");
}
void BM_VrxBytesSixteenColours(benchmark::State& state) { terminal_bytes(state, false); }
void BM_VrxBytesDirectColour(benchmark::State& state) { terminal_bytes(state, true); }
BENCHMARK(BM_VrxBytesSixteenColours)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VrxBytesDirectColour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
