// The screen as an SVG picture: runs of cells, the adapter's colours, bit 7
// as bright background or blink, the monochrome looks, the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/screen_svg.h"
#include "platform/machine.h"

namespace vrx::machine {
namespace {

// Writes characters and attributes straight into a machine's video memory, draws the screen with
// screen_dump_svg and searches the returned string for exact fragments. The table of cases goes
// through svg_of, which builds a fresh machine each time, so no case sees another's screen. The
// cursor tests build their own machine, since svg_of hides the cursor. Positions and colours in
// the fragments are literal, so a change of cell size, palette or attribute order in the output
// shows up here.
struct Put {
    int row, column;
    std::string text;
    uint8_t attribute;
};

// Rows of the table fill this by position, so the fields' order matters: a row that sets mode must
// also give not_shown and blink before it.
struct Case {
    const char* what;
    std::vector<Put> cells;
    std::vector<std::string> shown;      // each is in the picture
    std::vector<std::string> not_shown;  // none of these is
    bool blink = false;
    uint8_t mode = 3;
};

// The mode is set before video_segment() is asked for, so the cells land in the segment that
// screen_dump_svg will read.
std::string svg_of(const Case& c) {
    Config config;
    config.blink = c.blink;
    Machine m{config, std::make_unique<HeadlessFrontend>()};
    if (c.mode != 3) m.bios.set_video_mode(c.mode);
    // A visible cursor could draw the glyph under it a second time and upset the searches for
    // absent text.
    m.bios.set_cursor_shape(0x20, 0);  // hidden, unless a case shows it
    // The character is the low byte and the attribute the high one: 'H' with 0x1E at row 2, column
    // 3 is 0x1E48 at offset (2 * 80 + 3) * 2 = 326. The uint8_t cast keeps a character such as
    // 0xC9 from sign-extending over the attribute.
    for (const Put& p : c.cells)
        for (size_t i = 0; i < p.text.size(); ++i)
            m.memory.write16(FarPtr{uint16_t((p.row * 80 + p.column + int(i)) * 2), m.bios.video_segment()},
                             uint16_t(p.attribute << 8 | uint8_t(p.text[i])));
    return screen_dump_svg(m);
}


// Row 2, column 3 gives x = 30, y = 40 and a baseline of 40 + 20 * 3 / 4 = 55. The fragments for
// blinking include class= because the style sheet in every picture already holds the bare word.
TEST(ScreenSvg, CellsShowTheirColoursInRuns) {
    const Case cases[] = {
        {"yellow on blue",
         {{2, 3, "Hi", 0x1E}},
         {"<rect x=\"30\" y=\"40\" width=\"20\" height=\"20\" fill=\"#0000aa\"/>",
          "<text x=\"30 40\" y=\"55\" fill=\"#ffff55\">Hi</text>"}},
        {"a blank ends a run",
         {{0, 0, "ab  cd", 0x07}},
         {"<text x=\"0 10\" y=\"15\" fill=\"#aaaaaa\">ab</text>", "<text x=\"40 50\" y=\"15\" fill=\"#aaaaaa\">cd</text>"}},
        {"a new colour starts a new run",
         {{0, 0, "ab", 0x07}, {0, 2, "c", 0x0C}},
         {">ab</text>", "<text x=\"20\" y=\"15\" fill=\"#ff5555\">c</text>"}},
        {"bit 7 brightens the background",
         {{0, 0, "x", 0x9F}},
         {"fill=\"#5555ff\"/>"},
         {"class=\"blink\""}},
        {"bit 7 blinks when the machine blinks",
         {{0, 0, "x", 0x9F}},
         {"fill=\"#0000aa\"/>", "class=\"blink\">x</text>"},
         {"fill=\"#5555ff\""},
         true},
        {"markup characters",
         {{0, 0, "<&>", 0x07}},
         {">&lt;&amp;&gt;</text>"}},
        {"a double corner: outer lines meet outside, inner ones inside",
         {{1, 0, "\xC9", 0x0E}},
         {"<line x1=\"3\" y1=\"40\" x2=\"3\" y2=\"28\" stroke=\"#ffff55\"/>",
          "<line x1=\"7\" y1=\"40\" x2=\"7\" y2=\"32\" stroke=\"#ffff55\"/>",
          "<line x1=\"10\" y1=\"28\" x2=\"3\" y2=\"28\" stroke=\"#ffff55\"/>",
          "<line x1=\"10\" y1=\"32\" x2=\"7\" y2=\"32\" stroke=\"#ffff55\"/>"},
         {"<text"}},
        {"a double tee: the left line of ╠ runs through, the right one breaks for the arm",
         {{0, 0, "\xCC", 0x07}},
         {"<line x1=\"3\" y1=\"0\" x2=\"3\" y2=\"12\"", "<line x1=\"3\" y1=\"20\" x2=\"3\" y2=\"8\"",
          "<line x1=\"7\" y1=\"0\" x2=\"7\" y2=\"8\"", "<line x1=\"7\" y1=\"20\" x2=\"7\" y2=\"12\""}},
        {"blocks fill their part of the cell",
         {{0, 0, "\xDB\xDC", 0x0C}},
         {"<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" fill=\"#ff5555\"/>",
          "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ff5555\"/>"},
         {"<text"}},
        {"monochrome underline, reverse and invisible",
         {{0, 0, "u", 0x01}, {1, 0, "r", 0x70}, {2, 0, "secret", 0x00}},
         {"text-decoration=\"underline\">u</text>", "fill=\"#aaaaaa\"/>", "fill=\"#000000\">r</text>"},
         {"secret"},
         false,
         7},
    };
    // EXPECT lets the remaining cases run after a failure, so each message carries the case's
    // name.
    for (const Case& c : cases) {
        std::string svg = svg_of(c);
        EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << c.what;
        EXPECT_TRUE(svg.ends_with("</svg>\n")) << c.what;
        for (const std::string& s : c.shown) EXPECT_NE(svg.find(s), std::string::npos) << c.what << ": " << s << "\n" << svg;
        for (const std::string& s : c.not_shown) EXPECT_EQ(svg.find(s), std::string::npos) << c.what << ": " << s << "\n" << svg;
    }
}

TEST(ScreenSvg, AVisibleCursorIsABarOverItsScanLines) {
    Machine m{Config{}, std::make_unique<HeadlessFrontend>()};
    m.bios.set_cursor_position(0, 1, 2);
    // With 20 pixels for 8 lines, the bar runs from 20 + 6 * 20 / 8 = 35 to 20 + 8 * 20 / 8 = 40.
    m.bios.set_cursor_shape(6, 7);  // the last two of the cell's eight lines
    EXPECT_NE(screen_dump_svg(m).find("<rect class=\"cursor\" x=\"20\" y=\"35\" width=\"10\" height=\"5\""),
              std::string::npos)
        << screen_dump_svg(m);
    m.bios.set_cursor_shape(0x20, 0);
    // The bare word is enough here: only draw_cursor writes it, and it returns before writing
    // anything for a hidden shape.
    EXPECT_EQ(screen_dump_svg(m).find("cursor"), std::string::npos);
}

// A block cursor over a character leaves it readable: within the bar the
// glyph is drawn again in the cell's background colour.
TEST(ScreenSvg, TheCharacterUnderTheCursorStaysReadable) {
    Machine m{Config{}, std::make_unique<HeadlessFrontend>()};
    const FarPtr cell{uint16_t((1 * 80 + 2) * 2), m.bios.video_segment()};
    m.memory.write16(cell, uint16_t(0x1E << 8 | '_'));  // yellow on blue
    m.bios.set_cursor_position(0, 1, 2);
    m.bios.set_cursor_shape(0, 7);  // the whole cell
    const std::string svg = screen_dump_svg(m);
    const size_t bar = svg.find("<rect class=\"cursor\" x=\"20\" y=\"20\" width=\"10\" height=\"20\" fill=\"#ffff55\"/>");
    // Stops the test here, since the searches below start from bar and mean nothing without it.
    ASSERT_NE(bar, std::string::npos) << svg;
    // SVG paints in document order, so the glyph must come after the bar to be seen over it. The
    // ordinary yellow glyph comes earlier and has another fill.
    const size_t glyph = svg.find("<text x=\"20\" y=\"35\" fill=\"#0000aa\">_</text>", bar);
    EXPECT_NE(glyph, std::string::npos) << "the glyph in the background colour, over the bar\n" << svg;
    EXPECT_NE(svg.find("clip-path=\"url(#cursor-bar)\"", bar), std::string::npos) << svg;
}

}  // namespace
}  // namespace vrx::machine
