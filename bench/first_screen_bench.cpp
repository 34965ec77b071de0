// From starting vrx in a pseudo-terminal (80 x 25, TERM=xterm-256color) to
// its first full screen, the Programs menu under the title, against
// `dialog --menu` with eight items reaching its full menu box, started the
// same way; the two start in turns, each round in the other order, and the
// figures are the medians and their ratio (vrx / dialog); with
// VRX_BENCH_BEFORE naming another build's vrx, it starts in the same
// rounds, for a before and after in one run. What each draws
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
    // The floor writes the bytes vrx writes for its first screen.
    const std::string screen_bytes = (system.scratch / "first_screen.bytes").string();
    {
        PtyRun run(dir, {VRX_PROGRAM});
        if (!run.wait_until([&] { return vrx_first_screen(run); })) {
            state.SkipWithError("vrx showed no first menu");
            return;
        }
        std::ofstream(screen_bytes, std::ios::binary) << run.raw();
        run.finish(run.pid(), SIGKILL);
    }
    std::vector<double> vrx_ms, dialog_ms, vrx_kib, floor_ms, before_ms;
    // Another build's vrx, for a before and after in the same rounds.
    const char* before = std::getenv("VRX_BENCH_BEFORE");
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            if (before && *before) before_ms.push_back(start_to_screen(dir, {before}, vrx_first_screen));
            double v = 0, d = 0, kib = 0;
            if (round % 2 == 0) {
                v = start_to_screen(dir, {VRX_PROGRAM}, vrx_first_screen, &kib);
                d = start_to_screen(dir, dialog_command(), dialog_first_screen);
            } else {
                d = start_to_screen(dir, dialog_command(), dialog_first_screen);
                v = start_to_screen(dir, {VRX_PROGRAM}, vrx_first_screen, &kib);
            }
            vrx_kib.push_back(kib);
            const double f = start_to_screen(dir, {SCREEN_FLOOR, screen_bytes}, vrx_first_screen);
            if (f < 0) {
                state.SkipWithError("the floor's screen did not show");
                return;
            }
            floor_ms.push_back(f);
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
    const double f = median(floor_ms);
    state.counters["per_floor"] = v / f;
    const std::vector<double> per_floor = vrx::bench::ratios(vrx_ms, floor_ms);
    std::printf("start to first full screen: vrx %.2f ms, dialog --menu %.2f ms: %.2f; floor (its bytes written by "
                "a trivial program) %.2f ms: %.2f, each round's ratio to the floor %.2f to %.2f (quartiles) (medians "
                "of %d interleaved rounds); vrx peak memory at its first menu %.0f KiB\n", v, d, v / d, f, v / f,
                vrx::bench::quantile(per_floor, 0.25), vrx::bench::quantile(per_floor, 0.75), rounds,
                median(vrx_kib));
    if (!before_ms.empty()) {
        const double b = median(before_ms);
        const std::vector<double> per_before = vrx::bench::ratios(vrx_ms, before_ms);
        std::printf("  the other vrx (%s): %.2f ms, %.2f of dialog, %.2f of the floor; this one is %.2f of it "
                    "(quartiles of the rounds %.2f to %.2f)\n", before, b, b / d, b / f, v / b,
                    vrx::bench::quantile(per_before, 0.25), vrx::bench::quantile(per_before, 0.75));
    }
}
BENCHMARK(BM_StartAgainstDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the quit's Y to the end of the vrx process, the question having
// been on the screen `look_ms` (a person's look at it, or none): straight
// from the first screen, or after the file list of the Utilities' Files.
double quit_ms(const std::string& dir, bool after_files, int look_ms) {
    PtyRun run(dir, {VRX_PROGRAM});
    // `row` counts from 1 at the top; 0 is any row.
    const auto menu = [&](std::string_view keys, std::u32string_view shown, int row) {
        run.send(keys);
        if (run.wait_until([&] { return row ? run.glyphs(row).find(shown) != std::u32string::npos : run.shows(shown); }))
            return true;
        std::fprintf(stderr, "quit_ms: no %s on row %d after the keys\n",
                     std::string(shown.begin(), shown.end()).c_str(), row);
        for (int r = 0; r < 25; ++r) {
            std::u32string text = run.glyphs(r + 1);
            std::fprintf(stderr, "%s\n", std::string(text.begin(), text.end()).c_str());
        }
        return false;
    };
    if (!run.wait_until([&] { return vrx_first_screen(run); })) return -1;
    if (after_files && !(menu("\r", U"System:", 24) && menu("u", U"Utilities:", 24) &&
                         menu("f", U"File type:", 23) && menu("a", U"Files:  Copy", 24) &&
                         menu("\x1b", U"Utilities:", 24) && menu("\x1b", U"System:", 24) &&
                         menu("\x1b", U"Programs:", 24)))
        return -1;
    if (!menu("\x1b", U"Do you wish to quit?", 0)) return -1;
    const Clock::time_point read_until = Clock::now() + std::chrono::milliseconds(look_ms);
    run.wait_until([&] { return Clock::now() >= read_until; });
    const Clock::time_point start = Clock::now();
    run.send("y");
    if (!run.wait_exit()) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_QuitAfterFiles(benchmark::State& state) {
    System system;
    if (!system.ok) {
        state.SkipWithError("no installed system (build the installer and the diskettes first)");
        return;
    }
    for (int i = 0; i < 20; ++i) std::ofstream(system.dir / "data" / ("chart" + std::to_string(i) + ".dat")) << i;
    std::vector<double> plain, after_files;
    for (auto _ : state) {
        for (int round = 0; round < 9; ++round) {
            for (bool files : {round % 2 == 0, round % 2 != 0}) {
                const double ms = quit_ms(system.dir.string(), files, int(state.range(0)));
                if (ms < 0) {
                    state.SkipWithError("vrx did not go through its menus to the quit");
                    return;
                }
                (files ? after_files : plain).push_back(ms);
            }
        }
        state.SetIterationTime(median(after_files) / 1000);
    }
    state.counters["quit_ms"] = median(plain);
    state.counters["quit_after_files_ms"] = median(after_files);
    std::printf("quit, from Y to the end of the process, the question shown %d ms: %.2f ms; after the Files "
                "list %.2f ms (medians of 9 interleaved rounds; goal: at most 2 ms)\n",
                int(state.range(0)), median(plain), median(after_files));
}
BENCHMARK(BM_QuitAfterFiles)->Arg(300)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The process's voluntary context switches so far (each sleep it wakes
// from is one), or -1.
long wake_ups(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("voluntary_ctxt_switches:")) return std::atol(line.c_str() + 24);
    return -1;
}

// The printout of the Utilities' file list with no printer (VRX_LPT1 set
// empty): how often a second the process wakes while the printout waits
// for the printer, over three seconds of the wait.
void BM_AbsentPrinterWakeUps(benchmark::State& state) {
    System system;
    if (!system.ok) {
        state.SkipWithError("no installed system (build the installer and the diskettes first)");
        return;
    }
    std::ofstream(system.dir / "data" / "plan.pal") << "a palette";
    double per_second = -1;
    for (auto _ : state) {
        PtyRun run(system.dir.string(), {"env", "VRX_LPT1=", VRX_PROGRAM});
        const auto menu = [&](std::string_view keys, std::u32string_view shown, int row) {
            run.send(keys);
            return run.wait_until([&] { return run.glyphs(row).find(shown) != std::u32string::npos; });
        };
        if (!run.wait_until([&] { return vrx_first_screen(run); }) || !menu("\r", U"System:", 24) ||
            !menu("u", U"Utilities:", 24) || !menu("f", U"File type:", 23) || !menu("a", U"Files:  Copy", 24)) {
            state.SkipWithError("vrx did not show the Files list");
            return;
        }
        if (!menu("p", U"Press ENTER to begin printing", 23) || !menu("\r", U"Printing", 23)) {
            state.SkipWithError("the printout did not begin");
            return;
        }
        const auto settle = Clock::now() + std::chrono::seconds(1);
        run.wait_until([&] { return Clock::now() >= settle; });
        const long before = wake_ups(run.pid());
        const Clock::time_point from = Clock::now();
        const auto until = from + std::chrono::seconds(3);
        run.wait_until([&] { return Clock::now() >= until; });
        const long after = wake_ups(run.pid());
        const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
        per_second = before < 0 || after < 0 ? -1 : double(after - before) / seconds;
        run.finish(run.pid(), SIGKILL);
    }
    state.counters["wake_ups_per_second"] = per_second;
    std::printf("a printout waiting for an absent printer wakes vrx %.1f times a second (goal: at most 2)\n",
                per_second);
    if (per_second < 0) state.SkipWithError("no context switch counts in /proc");
}
BENCHMARK(BM_AbsentPrinterWakeUps)->Iterations(1)->Unit(benchmark::kMillisecond);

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
