// The screen writer's bytes as a real tmux shows them, under each terminal
// type users set inside it: every glyph in every attribute, then a frame
// of scattered changes (the cursor moves between them, runs that repeat or
// do not, the bottom-right cell), compared cell for cell with the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

#include "platform/terminal/screen_writer.h"
#include "tests/harness/joined.h"
#include "tests/harness/screen_match.h"
#include "tests/harness/tmux_pane.h"

namespace vrx::machine {
namespace {

using test::TmuxPane;

struct Terminal {
    const char* term;
    bool direct_colour;  // COLORTERM=truecolor
};

void PrintTo(const Terminal& t, std::ostream* out) { *out << t.term << (t.direct_colour ? " in 24-bit colour" : ""); }

void put(ScreenImage& image, int row, int column, uint8_t character, uint8_t attribute) {
    image.cells[(row * 80 + column) * 2] = character;
    image.cells[(row * 80 + column) * 2 + 1] = attribute;
}

void put_run(ScreenImage& image, int row, int column, int count, uint8_t character, uint8_t attribute) {
    for (int c = column; c < column + count; ++c) put(image, row, c, character, attribute);
}

class ScreenWriterInTmux : public ::testing::TestWithParam<Terminal> {};

TEST_P(ScreenWriterInTmux, ShowsEveryGlyphAndAttributeAndEveryChange) {
    if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    std::string error;
    const std::optional<TerminalCaps> caps = caps_from_terminfo(GetParam().term, GetParam().direct_colour, error);
    if (!caps) GTEST_SKIP() << error << " (ncurses-term holds the entries that ncurses-base lacks)";
    ScreenWriter writer(*caps, false);
    ScreenImage image;
    for (int i = 0; i < 2000; ++i) put(image, i / 80, i % 80, uint8_t(i), uint8_t(i / 256 * 101 + i));
    image.cursor_row = 12;
    image.cursor_column = 33;
    std::string bytes;
    writer.draw(image, bytes);
    // The changes: cells here and there, runs of a plain character and of
    // line characters, a run into the bottom-right cell, the cursor moved.
    for (int i = 5; i < 2000; i += 37) put(image, i / 80, i % 80, uint8_t(i * 7), uint8_t(i * 3));
    put_run(image, 3, 10, 30, 'x', 0x1E);
    put_run(image, 3, 45, 20, 0xC4, 0x2F);
    put_run(image, 24, 60, 20, '=', 0x4E);
    put_run(image, 17, 0, 80, 0xDB, 0x09);
    image.cursor_row = 20;
    image.cursor_column = 5;
    writer.draw(image, bytes);

    char pattern[] = "/tmp/vrx-writer-tmux-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(pattern, std::ios::binary) << bytes;
    {
        TmuxPane pane({"sh", "-c", "cat \"$0\"; exec sleep 300", pattern}, "/tmp");
        ASSERT_TRUE(pane.started());
        EXPECT_TRUE(test::tmux_shows(pane, test::video_screen_of(image),
                                     !caps->direct_colour && caps->colours < 16));
    }
    std::remove(pattern);
}

std::string terminal_name(const ::testing::TestParamInfo<Terminal>& info) {
    std::string name = test::joined(info.param.term, info.param.direct_colour ? "_truecolor" : "");
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Terms, ScreenWriterInTmux,
                         ::testing::Values(Terminal{"xterm-256color", false}, Terminal{"xterm-256color", true},
                                           Terminal{"xterm", false}, Terminal{"screen", false},
                                           Terminal{"screen-256color", false}, Terminal{"tmux-256color", false},
                                           Terminal{"linux", false}),
                         terminal_name);

}  // namespace
}  // namespace vrx::machine
