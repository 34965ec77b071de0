// A whole program in a real tmux, on a tmux server of the test's own (its
// own socket, no configuration file) in a window of a fixed size: keys go
// in as tmux sends a user's key presses, and the window is read back cell
// by cell with each cell's colours, as tmux holds them (capture-pane -e).
// tmux is the judge of what a user inside it sees; every wait has a time
// limit, none is a fixed sleep.
//
//   TmuxPane pane({"env", "TERM=xterm-256color", "/path/to/vrx"}, dir);
//   ASSERT_TRUE(pane.wait_until([](const TmuxScreen& s) { return s.row_text(23).starts_with("Programs:"); }));
//   pane.send_keys("s<PgDn>");
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::test {

struct TmuxColour {
    enum class Kind { terminal_default, indexed, rgb };
    Kind kind = Kind::terminal_default;
    int index = 0;                // indexed: 0-255 (90-97 and 100-107 count as 8-15)
    uint8_t red = 0, green = 0, blue = 0;  // rgb
    bool operator==(const TmuxColour&) const = default;
};

struct TmuxCell {
    char32_t glyph = U' ';
    // capture-pane gave the cell. It leaves out the cells of a row past the
    // last one written: those show blank, in the colour they were erased
    // in, which capture-pane does not tell.
    bool captured = false;
    TmuxColour foreground, background;
    bool bold = false, underline = false, blink = false, reverse = false;
};

struct TmuxScreen {
    int rows = 0, columns = 0;
    std::vector<TmuxCell> cells;  // row after row
    int cursor_row = 0, cursor_column = 0;
    bool cursor_visible = true;

    const TmuxCell& at(int row, int column) const { return cells[size_t(row * columns + column)]; }
    // A row (from 0) as UTF-8 text.
    std::string row_text(int row) const;
    std::string text() const;  // every row, each ending in a line feed
};

// What capture-pane -p -e writes, as cells: each line one row, UTF-8
// glyphs, and select-graphic-rendition sequences wherever the style
// changes (the style runs on from one line to the next). For example
// "\e[1m\e[33m\e[44mA\e[39mb" is a bold yellow A on blue, then a bold b in
// the default colour on blue.
TmuxScreen parse_tmux_capture(std::string_view text, int rows, int columns);

class TmuxPane {
public:
    // Whether tmux runs on this host; its version ("tmux 3.3a") in *version.
    static bool available(std::string* version = nullptr);

    // Starts a tmux server of its own with one window of rows x columns
    // that runs command (program and arguments, no shell) in directory.
    // The window stays when the program ends, so its last screen can be read.
    TmuxPane(const std::vector<std::string>& command, const std::string& directory, int rows = 25,
             int columns = 80);
    // Ends the server, and with it the program.
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    bool started() const { return started_; }

    // Types keys written as in a key script ("s", "plan<Enter>", "<Down*2>",
    // "<F7>"): characters as typed text, named keys as tmux's keys of the
    // same name. False when a key has no tmux name or tmux refused.
    bool send_keys(std::string_view key_script);

    // The window now, with the cursor; nothing when tmux could not tell.
    std::optional<TmuxScreen> capture() const;

    // True as soon as the window satisfies condition; false when limit
    // passes first.
    bool wait_until(const std::function<bool(const TmuxScreen&)>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

private:
    // Runs tmux with this server's socket; its standard output, or nothing
    // when it failed.
    std::optional<std::string> tmux(const std::vector<std::string>& arguments) const;

    std::string socket_;
    std::string socket_path_;  // the server's socket file, removed at the end
    int rows_, columns_;
    bool started_ = false;
};

}  // namespace vrx::test
