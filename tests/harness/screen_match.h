// What video memory holds against what tmux shows, cell by cell: a screen
// of the machine (from a headless dump or a screen image) and the list of
// cells where a tmux window shows otherwise.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/screen_writer.h"
#include "tests/harness/tmux_pane.h"

namespace vrx::test {

struct VideoScreen {
    static constexpr int rows = 25, columns = 80;
    std::u32string glyphs;  // row after row, as code page 437 shows them
    std::vector<uint8_t> attributes;
    int cursor_row = 0, cursor_column = 0;  // from 0
    bool cursor_visible = true;
    bool monochrome = false;

    std::string text() const;  // every row, each ending in a line feed
};

// A dump of the headless front-end (screen_dump_text): the rows of glyphs
// between frame lines, the cursor line, then the attribute layer. Nothing
// when the text is no such dump.
std::optional<VideoScreen> read_screen_dump(const std::string& dump);

VideoScreen video_screen_of(const machine::ScreenImage& image);

// Where tmux shows other than video memory holds, a line each ("row 7
// column 15: video memory holds '█', tmux shows ' '"). Glyphs are compared
// everywhere, the cursor's place when it shows; colours, in the colour
// modes, wherever capture-pane gives them: a blank's background alone,
// since its foreground does not show. Attribute bit 7 brightens the
// background (blinking is off); on a terminal of eight colours
// (eight_colours) the foreground's intensity shows as bold and the
// background's is lost.
std::vector<std::string> screen_differences(const VideoScreen& video, const TmuxScreen& shown, bool eight_colours);

// Success as soon as the window shows video's screen, within limit; else
// the first differences and both screens.
::testing::AssertionResult tmux_shows(const TmuxPane& pane, const VideoScreen& video, bool eight_colours,
                                      std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace vrx::test
