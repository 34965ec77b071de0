// Comparing a screen of the machine with a tmux window.
#include "tests/harness/screen_match.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/frontend/cga_palette.h"
#include "platform/frontend/cp437.h"
#include "tests/harness/joined.h"
#include "tests/harness/utf8_text.h"

namespace vrx::test {

namespace {

// Brings a headless dump or a screen image into one VideoScreen, then compares it cell by cell
// with a tmux window. Cells lie row after row, so row r, column c is at r * columns + c in both
// the glyph and the attribute layer. Colours from either side are reduced to a Look in adapter
// numbering before they are compared. tmux_shows repeats that comparison until no difference is
// left or the limit passes.
constexpr int rows = VideoScreen::rows, columns = VideoScreen::columns;

// How a cell looks: adapter colours (0-15; -1 for the terminal's own or
// any other), and the renditions a terminal adds.
struct Look {
    int foreground = -1, background = -1;
    bool bold = false, blink = false, underline = false;
    bool operator==(const Look&) const = default;
};

Look look_of_attribute(uint8_t attribute, bool eight_colours) {
    // With 0x9F, eight colours give 7 on 1 in bold, bit 7 being dropped; otherwise it is 15 on 9
    // without bold.
    if (eight_colours) return Look{attribute & 0x07, (attribute >> 4) & 0x07, (attribute & 0x08) != 0};
    return Look{attribute & 0x0F, attribute >> 4};
}

int adapter_colour(const TmuxColour& colour) {
    using Kind = TmuxColour::Kind;
    // Terminals and the adapter number the same colours in a different order: red is 1 to a
    // terminal and 4 to the adapter.
    if (colour.kind == Kind::indexed && colour.index < 16) return machine::ansi_colour(uint8_t(colour.index));
    // Only an exact palette match counts; a near shade falls through to -1, which a non-blank cell
    // never expects, and so shows up as a difference.
    if (colour.kind == Kind::rgb)
        for (int i = 0; i < 16; ++i)
            if (machine::cga_palette[size_t(i)] == machine::Rgb{colour.red, colour.green, colour.blue}) return i;
    return -1;
}

Look look_shown(const TmuxCell& cell) {
    Look look{adapter_colour(cell.foreground), adapter_colour(cell.background), cell.bold, cell.blink,
              cell.underline};
    // The cell's colours are those set before reversal, so they are swapped to get what the eye
    // sees; a default colour, -1, moves along with the rest.
    if (cell.reverse) std::swap(look.foreground, look.background);
    return look;
}

std::string described(const Look& look) {
    return joined("colours ", std::to_string(look.foreground), " on ", std::to_string(look.background),
                  look.bold ? ", bold" : "", look.blink ? ", blinking" : "", look.underline ? ", underlined" : "");
}

std::string utf8(char32_t glyph) {
    std::string text;
    machine::append_utf8(text, glyph);
    return text;
}

// The no-break space counts too, because code page 437 has one at 0xFF that looks just like a
// space.
bool blank(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

std::string place(int row, int column) {
    return joined("row ", std::to_string(row + 1), " column ", std::to_string(column + 1));
}

}  // namespace

std::string VideoScreen::text() const {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) machine::append_utf8(text, glyphs[size_t(r * columns + c)]);
        text += '\n';
    }
    return text;
}

std::optional<VideoScreen> read_screen_dump(const std::string& dump) {
    std::istringstream in(dump);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // 53 lines at least: a frame line, 25 rows, a frame line, the cursor line at index 27, and 25
    // attribute rows from index 28. Further lines are ignored.
    if (lines.size() < size_t(2 + rows + 1 + rows)) return std::nullopt;
    VideoScreen screen;
    for (int r = 0; r < rows; ++r) {
        const std::u32string row = code_points(lines[size_t(1 + r)]);
        // Counted in code points, since one glyph may take several bytes in UTF-8: 80 cells and a
        // frame character on either side make 82.
        if (row.size() != size_t(columns + 2)) return std::nullopt;
        screen.glyphs += row.substr(1, columns);
    }
    int row = 0, column = 0, start = 0, end = 0, mode = 0;
    if (std::sscanf(lines[2 + rows].c_str(), "cursor row %d column %d, shape %d-%d, mode %d", &row, &column, &start,
                    &end, &mode) != 5)
        return std::nullopt;
    // The dump counts from 1 and VideoScreen from 0, so row 1 column 1 becomes 0, 0.
    screen.cursor_row = row - 1;
    screen.cursor_column = column - 1;
    screen.monochrome = mode == 7;
    screen.cursor_visible =
        machine::cursor_shape_of(uint8_t(start), uint8_t(end), screen.monochrome) != machine::CursorShape::hidden;
    for (int r = 0; r < rows; ++r) {
        const std::string& hex = lines[size_t(3 + rows + r)];
        if (hex.size() != size_t(columns * 2)) return std::nullopt;
        // Two hex digits make one attribute, so column 3 is read from digits 6 and 7 of the row's
        // 160.
        for (int c = 0; c < columns; ++c)
            screen.attributes.push_back(uint8_t(std::stoi(hex.substr(size_t(c) * 2, 2), nullptr, 16)));
    }
    return screen;
}

VideoScreen video_screen_of(const machine::ScreenImage& image) {
    VideoScreen screen;
    // Each cell is a character byte followed by its attribute byte, hence the step of 2.
    for (size_t i = 0; i < image.cells.size(); i += 2) {
        screen.glyphs += machine::cp437_to_unicode(image.cells[i]);
        screen.attributes.push_back(image.cells[i + 1]);
    }
    screen.cursor_row = image.cursor_row;
    screen.cursor_column = image.cursor_column;
    screen.monochrome = image.monochrome;
    screen.cursor_visible =
        machine::cursor_shape_of(image.cursor_start, image.cursor_end, image.monochrome) != machine::CursorShape::hidden;
    return screen;
}

std::vector<std::string> screen_differences(const VideoScreen& video, const TmuxScreen& shown, bool eight_colours) {
    std::vector<std::string> found;
    // Settled before any cell is read, as the loops below index both sides by the same 80 x 25
    // grid.
    if (shown.rows != rows || shown.columns != columns) return {"tmux's window is not 80 x 25"};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t i = size_t(r * columns + c);
            const char32_t want = video.glyphs[i];
            const TmuxCell& cell = shown.at(r, c);
            // A wrong glyph ends the work on its cell, so a cell adds at most one line to the
            // list.
            if (cell.glyph != want) {
                found.push_back(joined(place(r, c), ": video memory holds '", utf8(want), "', tmux shows '",
                                       utf8(cell.glyph), "'"));
                continue;
            }
            if (!cell.captured || video.monochrome) continue;
            Look expected = look_of_attribute(video.attributes[i], eight_colours);
            Look seen = look_shown(cell);
            // Rebuilding both Looks also clears bold, blink and underline. A space with attribute
            // 0x1F on eight colours is thus expected as -1 on 1, not as bold 7 on 1.
            if (blank(want)) {
                expected = Look{-1, expected.background};
                seen = Look{-1, seen.background};
            }
            if (seen != expected)
                found.push_back(joined(place(r, c), ": '", utf8(want), "' in ", described(expected), ", tmux shows ",
                                       described(seen)));
        }
    }
    // The position is looked at only once both sides agree that the cursor is visible; a hidden
    // cursor may be anywhere.
    if (shown.cursor_visible != video.cursor_visible)
        found.push_back(video.cursor_visible ? "the cursor is hidden" : "the cursor shows");
    else if (video.cursor_visible && (shown.cursor_row != video.cursor_row || shown.cursor_column != video.cursor_column))
        found.push_back(joined("the cursor is at ", place(shown.cursor_row, shown.cursor_column), ", not at ",
                               place(video.cursor_row, video.cursor_column)));
    return found;
}

::testing::AssertionResult tmux_shows(const TmuxPane& pane, const VideoScreen& video, bool eight_colours,
                                      std::chrono::milliseconds limit) {
    if (pane.wait_until([&](const TmuxScreen& shown) { return screen_differences(video, shown, eight_colours).empty(); },
                        limit))
        return ::testing::AssertionSuccess();
    // The result is already a failure here; this later capture only feeds the message, so its
    // count can be 0 if the window caught up in between.
    const std::optional<TmuxScreen> shown = pane.capture();
    if (!shown) return ::testing::AssertionFailure() << "tmux gives no screen";
    const std::vector<std::string> found = screen_differences(video, *shown, eight_colours);
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << found.size() << " differences, among them\n";
    // A wholly different screen could give 2000 cell lines and one for the cursor; twelve are
    // enough beside the two full screens printed below.
    for (size_t n = 0; n < found.size() && n < 12; ++n) failure << "  " << found[n] << "\n";
    return failure << "tmux shows\n" << shown->text() << "video memory holds\n" << video.text();
}

}  // namespace vrx::test
