// Bytes the terminal front-end's screen writer sends (TERM=xterm-256color,
// 80 x 25, 16 colours) for a full redraw, for moving a menu highlight and
// for typing one character into a field, and the time from nothing to the
// first complete screen. Output goes into a memory sink.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/terminal/screen_writer.h"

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

}  // namespace

BENCHMARK(BM_FullRedraw);
BENCHMARK(BM_MoveHighlight);
BENCHMARK(BM_TypeOneCharacter);
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMicrosecond);
