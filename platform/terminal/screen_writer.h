// The screen writer: turns the machine's text screen into the fewest bytes
// that bring the terminal from what it shows to what video memory holds.
//
// It keeps a shadow of what the terminal shows (cells, style in force,
// cursor position, visibility and shape). Each draw compares video memory
// with the shadow row by row, sends only the cells that differ, and moves the
// cursor by the shortest of the moves the terminal offers (absolute, column
// or row only, relative, or writing the cells between again when they are
// unchanged and in the style in force). Runs of one plain ASCII character
// are sent once and repeated where the terminal can (rep); a full redraw
// clears in the commonest blank's background where the terminal erases in
// it (bce). Anything unknown (after a resize or a resume) is redrawn whole
// after invalidate().
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/frontend/cell_style.h"
#include "platform/terminal/terminal_caps.h"

namespace vrx::machine {

struct ScreenImage {
    static constexpr int rows = 25, columns = 80;
    // Video memory as it lies: character, attribute, row after row.
    std::array<uint8_t, rows * columns * 2> cells{};
    bool monochrome = false;  // mode 7
    uint8_t cursor_row = 0, cursor_column = 0;
    uint8_t cursor_start = 6, cursor_end = 7;  // shape scan lines
};

enum class CursorShape { hidden, underline, half_block, full_block };

// The shape the BIOS start and end lines give: hidden when bit 5 of the
// start line is set or the start lies below the end (16, 0).
CursorShape cursor_shape_of(uint8_t start_line, uint8_t end_line, bool monochrome);

class ScreenWriter {
public:
    ScreenWriter(TerminalCaps caps, bool blink_enabled);

    // Appends to out what makes the terminal show the image.
    void draw(const ScreenImage& image, std::string& out);
    // The terminal's contents are unknown: the next draw clears and redraws.
    void invalidate();
    // In place of the screen: a request for a larger window.
    void draw_too_small(int width, int height, std::string& out);
    // What to send before leaving: the cursor as the terminal had it and
    // the style reset.
    std::string reset_sequence() const;

    const TerminalCaps& caps() const { return caps_; }

private:
    struct Cell {
        uint8_t character = 0, attribute = 0;
        bool known = false;
    };
    void move_to(int row, int column, const ScreenImage& image, std::string& out);
    void set_style(const CellStyle& style, std::string& out);
    void set_cursor(const ScreenImage& image, std::string& out);
    void put_cell(int row, int column, const ScreenImage& image, std::string& out);
    void put_run(int row, int column, int count, const ScreenImage& image, std::string& out);
    bool needs_drawing(int row, int column, const ScreenImage& image) const;
    int run_length(int row, int column, const ScreenImage& image) const;
    std::string repeat_tail(int count) const;
    std::optional<uint8_t> clearing_attribute(const ScreenImage& image) const;
    void clear(const ScreenImage& image, std::string& out);
    CellStyle terminal_style(uint8_t attribute, bool monochrome) const;
    std::string colour(bool foreground, uint8_t cga) const;

    TerminalCaps caps_;
    bool blink_enabled_;
    std::array<Cell, ScreenImage::rows * ScreenImage::columns> shadow_{};
    bool shadow_monochrome_ = false;
    int row_ = -1, column_ = -1;         // the terminal's cursor, -1 unknown
    std::optional<CellStyle> style_;     // style in force, none when unknown
    std::optional<CursorShape> shape_;   // cursor shape shown, none when unknown
    bool full_redraw_ = true;
};

}  // namespace vrx::machine
