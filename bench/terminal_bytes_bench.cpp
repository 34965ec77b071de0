// Bytes the terminal front-end's screen writer sends (TERM=xterm-256color,
// 80 x 25, 16 colours) for a full redraw, for moving a menu highlight and
// for typing one character into a field, and the time from nothing to the
// first complete screen. Output goes into a memory sink.
//
// BM_Pty* run the whole terminal front-end on a machine in a pseudo-terminal
// (80 x 25, TERM=xterm-256color, with and without COLORTERM=truecolor) and
// count every byte it writes: up to the first complete screen (the shell's
// first screen: its backdrop with the title box and the menu row), and for
// one highlight move on the menu row. A terminal emulator (libvterm) reads
// the bytes back to see when each screen is complete.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/frontend/cp437.h"
#include "platform/machine.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal/test_terminal.h"
#include "tests/harness/pty_program.h"

using namespace vrx::machine;

namespace {

TerminalCaps xterm_caps() {
    std::string error;
    std::optional<TerminalCaps> caps = caps_from_terminfo("xterm-256color", false, error);
    if (!caps) std::abort();
    return *caps;
}

void put_text(ScreenImage& image, int row, int column, std::string_view text, uint8_t attribute) {
    for (char c : text) {
        image.cells[(row * 80 + column) * 2] = uint8_t(c);
        image.cells[(row * 80 + column) * 2 + 1] = attribute;
        ++column;
    }
}

// A typical screen: a boxed panel, a form field, a menu bar and a status line.
ScreenImage menu_screen() {
    ScreenImage image;
    for (int i = 0; i < 2000; ++i) {
        image.cells[i * 2] = ' ';
        image.cells[i * 2 + 1] = 0x07;
    }
    put_text(image, 2, 10, std::string(60, char(0xCD)), 0x0F);
    for (int row = 3; row < 18; ++row) put_text(image, row, 10, "\xBA" + std::string(58, ' ') + "\xBA", 0x0F);
    put_text(image, 5, 14, "File name: ", 0x0F);
    put_text(image, 5, 25, std::string(20, ' '), 0x70);
    put_text(image, 23, 0, "Files: ", 0x0F);
    put_text(image, 23, 7, "Create", 0x70);
    put_text(image, 23, 14, "Edit", 0x0F);
    put_text(image, 23, 19, "Print", 0x0F);
    put_text(image, 23, 25, "Utilities", 0x0F);
    put_text(image, 24, 0, "Active: NONE", 0x0F);
    image.cursor_start = 0x20;  // menus hide the cursor
    return image;
}

void BM_FullRedraw(benchmark::State& state) {
    ScreenWriter writer(xterm_caps(), false);
    ScreenImage image = menu_screen();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        writer.invalidate();
        writer.draw(image, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = double(bytes);
}

void BM_MoveHighlight(benchmark::State& state) {
    ScreenWriter writer(xterm_caps(), false);
    ScreenImage image = menu_screen();
    std::string sink;
    writer.draw(image, sink);
    size_t bytes = 0;
    bool forward = true;
    for (auto _ : state) {
        put_text(image, 23, 7, "Create", forward ? 0x0F : 0x70);
        put_text(image, 23, 14, "Edit", forward ? 0x70 : 0x0F);
        forward = !forward;
        std::string out;
        writer.draw(image, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = double(bytes);
    if (bytes > 56) state.SkipWithError("moving a highlight costs more than 56 bytes");
}

void BM_TypeOneCharacter(benchmark::State& state) {
    ScreenWriter writer(xterm_caps(), false);
    ScreenImage image = menu_screen();
    image.cursor_start = 6;
    image.cursor_end = 7;
    image.cursor_row = 5;
    image.cursor_column = 25;
    std::string sink;
    writer.draw(image, sink);
    size_t bytes = 0;
    int column = 25;
    for (auto _ : state) {
        put_text(image, 5, column, "x", 0x70);
        image.cursor_column = uint8_t(++column);
        if (column == 45) {
            column = 25;
            put_text(image, 5, 25, std::string(20, ' '), 0x70);
            image.cursor_column = 25;
        }
        std::string out;
        writer.draw(image, out);
        if (column != 25) bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = double(bytes);
}

// From reading terminfo to the bytes of the first complete screen.
void BM_StartToFirstScreen(benchmark::State& state) {
    ScreenImage image = menu_screen();
    for (auto _ : state) {
        ScreenWriter writer(xterm_caps(), false);
        std::string out;
        writer.draw(image, out);
        benchmark::DoNotOptimize(out);
    }
}

// The shell's first screen as it draws it: the field in attribute 0x07,
// the band of rows 1 to 13, eight rows of line characters, the blue title
// box with its text, and the menu row with the first choice highlighted.
void put_first_screen(Memory& memory, int highlighted) {
    auto put = [&](int row, int column, std::string_view text, uint8_t attribute) {
        for (char c : text) {
            FarPtr cell{uint16_t((row * 80 + column++) * 2), layout::colour_video_segment};
            memory.write8(cell, uint8_t(c));
            memory.write8(cell.plus(1), attribute);
        }
    };
    for (int row = 0; row < 25; ++row) put(row, 0, std::string(80, ' '), 0x07);
    for (int row = 1; row <= 13; ++row) put(row, 0, std::string(80, ' '), 0x30);
    for (int row = 14; row <= 21; ++row) put(row, 0, std::string(80, char(0xC4)), 0x03);
    put(21, 27, " VORALIN GRAPHICS SYSTEM ", 0x03);
    for (int row = 7; row <= 16; ++row) put(row, 13, std::string(54, char(0xDB)), 0x09);
    for (int row = 8; row <= 15; ++row) put(row, 21, std::string(38, ' '), 0x07);
    put(9, 29, "VORALIN GRAPHICS SYSTEM", 0x07);
    put(10, 29, "     Version 1.20     ", 0x07);
    put(12, 27, "Presentation graphics system", 0x07);
    put(13, 28, "Charts, graphs, layouts", 0x07);
    put(14, 27, "and art from one program menu", 0x07);
    const char* choices[] = {"Charts", "Words", "Draw", "Slides", "Output", "System", "Exit"};
    put(23, 0, "Programs: ", 0x07);
    int column = 10;
    for (int i = 0; i < 7; ++i) {
        put(23, column, choices[i], i == highlighted ? 0x70 : 0x07);
        column += int(std::string_view(choices[i]).size()) + 2;
    }
}

struct PtyFigures {
    size_t first_screen = 0, highlight_move = 0;
    bool ok = false;
};

// A machine with the terminal front-end in a pseudo-terminal shows the
// first screen and waits for a key; the key moves the highlight, and the
// next key ends it.
PtyFigures measure_in_pty(bool direct_colour) {
    PtyFigures figures;
    vrx::test::PtyProgram child(
        [] {
            Config config;
            config.drives = {{'C', "/tmp"}};
            std::unique_ptr<Frontend> frontend = make_terminal_frontend(config);
            if (!frontend) return 90;
            Machine machine(config, std::move(frontend));
            machine.start();
            machine.bios.set_cursor_shape(0x20, 0);
            put_first_screen(machine.memory, 0);
            machine.bios.key_read();
            put_first_screen(machine.memory, 1);
            machine.bios.key_read();
            machine.stop();
            return 0;
        },
        {direct_colour ? "COLORTERM=truecolor" : "COLORTERM"});
    if (!child.started()) return figures;
    const vrx::machine::testing::TestTerminal& terminal = child.terminal();
    // Menu choice at column shows, on the light background when highlighted,
    // with the cursor hidden.
    auto shows_choice = [&](int column, bool highlighted) {
        const VTermScreenCell cell = terminal.cell(23, column);
        const bool light_background = VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx == 7
                                                                      : cell.bg.rgb.red > 0x80;
        return terminal.glyph(23, column) != U' ' && light_background == highlighted &&
               !terminal.cursor_visible;
    };
    auto screen_complete = [&] {
        return terminal.glyph(21, 79) == cp437_to_unicode(0xC4) && terminal.glyph(23, 56) == U'x';
    };
    const bool first = child.wait_until([&] { return screen_complete() && shows_choice(10, true); });
    figures.first_screen = child.bytes();
    const bool typed = child.send("x");
    const bool moved = child.wait_until([&] { return shows_choice(18, true) && shows_choice(10, false); });
    figures.highlight_move = child.bytes() - figures.first_screen;
    const bool typed_again = child.send("x");
    figures.ok = first && typed && moved && typed_again && child.wait_exit() == 0;
    return figures;
}

void report_pty(benchmark::State& state, bool direct_colour, size_t first_limit, size_t move_limit) {
    PtyFigures figures;
    for (auto _ : state) figures = measure_in_pty(direct_colour);
    state.counters["first_screen_bytes"] = double(figures.first_screen);
    state.counters["highlight_move_bytes"] = double(figures.highlight_move);
    if (!figures.ok) state.SkipWithError("the pseudo-terminal run did not show both screens");
    else if (figures.first_screen > first_limit) state.SkipWithError("the first screen costs too many bytes");
    else if (figures.highlight_move > move_limit) state.SkipWithError("a highlight move costs too many bytes");
}

// The first screen's line and block characters go whole (only a plain
// ASCII character is repeated), three bytes each.
void BM_PtySixteenColours(benchmark::State& state) { report_pty(state, false, 3500, 44); }
void BM_PtyDirectColour(benchmark::State& state) { report_pty(state, true, 3500, 80); }

}  // namespace

BENCHMARK(BM_PtySixteenColours)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyDirectColour)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw);
BENCHMARK(BM_MoveHighlight);
BENCHMARK(BM_TypeOneCharacter);
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMicrosecond);
