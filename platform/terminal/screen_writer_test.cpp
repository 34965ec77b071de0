// The screen writer's output as a real terminal emulator shows it.
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/frontend/cga_palette.h"
#include "platform/frontend/cp437.h"
#include "platform/terminal/test_terminal.h"

namespace vrx::machine {
namespace {

using testing::TestTerminal;

// An entry that cannot be read fails the test but does not stop it: the caller goes on with
// default caps, whose capability strings are empty, and terminfo's reason is in the message.
TerminalCaps caps_for(const char* term, bool direct) {
    std::string error;
    std::optional<TerminalCaps> caps = caps_from_terminfo(term, direct, error);
    EXPECT_TRUE(caps) << error;
    return caps.value_or(TerminalCaps{});
}

// Two bytes to a cell: row 3, column 5 is cell 245, so its character lies at 490 and its attribute
// at 491. Nothing checks the range, so callers keep the cell below 2000.
void put(ScreenImage& image, int row, int column, uint8_t character, uint8_t attribute) {
    image.cells[(row * 80 + column) * 2] = character;
    image.cells[(row * 80 + column) * 2 + 1] = attribute;
}

// Each byte is a code page 437 code, not UTF-8, so 0xB0 fills one cell. Text longer than the rest
// of its row would run on into the next one.
void put_text(ScreenImage& image, int row, int column, std::string_view text, uint8_t attribute) {
    for (char c : text) put(image, row, column++, uint8_t(c), attribute);
}

// Every character and every attribute somewhere on the screen.
ScreenImage every_code_image() {
    ScreenImage image;
    for (int i = 0; i < 2000; ++i) {
        image.cells[i * 2] = uint8_t(i);
        // Each pass through the 256 codes shifts the attributes by another 101, so a character
        // meets a new attribute each time: code 0 has 0 in cell 0, 101 in cell 256 and 202 in cell
        // 512. The cast keeps the low eight bits.
        image.cells[i * 2 + 1] = uint8_t(i / 256 * 101 + i);
    }
    return image;
}

Rgb rgb_of(const VTermColor& c) { return Rgb{c.rgb.red, c.rgb.green, c.rgb.blue}; }

// Blinking is off, so all four high bits of the attribute are background and attr >> 4 runs
// through sixteen colours. Direct colour lets the emulator's RGB values be compared with the
// palette exactly.
TEST(ScreenWriter, GlyphsAndExactColoursInDirectColour) {
    ScreenWriter writer(caps_for("xterm-256color", true), false);
    ScreenImage image = every_code_image();
    std::string out;
    writer.draw(image, out);
    TestTerminal term;
    term.feed(out);
    for (int i = 0; i < 2000; ++i) {
        const int row = i / 80, column = i % 80;
        const uint8_t ch = image.cells[i * 2], attr = image.cells[i * 2 + 1];
        VTermScreenCell cell = term.cell(row, column);
        ASSERT_EQ(term.glyph(row, column), cp437_to_unicode(ch)) << "code " << int(ch);
        ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.fg) && VTERM_COLOR_IS_RGB(&cell.bg)) << i;
        ASSERT_EQ(rgb_of(cell.fg), cga_palette[attr & 15]) << "attribute " << int(attr);
        ASSERT_EQ(rgb_of(cell.bg), cga_palette[attr >> 4]) << "attribute " << int(attr);
    }
    // A few glyphs named outright: the graphic control codes and the house.
    EXPECT_EQ(term.glyph(0, 0), U' ');
    EXPECT_EQ(term.glyph(0, 1), U'\u263A');
    EXPECT_EQ(term.glyph(1, 0x7F - 80), U'\u2302');
    EXPECT_EQ(term.glyph(2, 0xB0 - 160), U'\u2591');
}

// The adapter counts blue as 1 and red as 4, ANSI the other way round: 6 becomes 3, 1 becomes 4,
// and with the intensity bit 14 becomes 3 + 8 = 11. With eight colours there is no 11, so bold has
// to carry the intensity.
TEST(ScreenWriter, SixteenAndEightColourTerminalsUseAnsiNumbers) {
    struct Row { const char* term; uint8_t attr; int fg, bg; bool bold; };
    for (const Row& r : std::vector<Row>{
             {"xterm-256color", 0x06, 3, 0, false},   // brown is ANSI yellow 3
             {"xterm-256color", 0x1E, 11, 4, false},  // yellow on blue
             {"xterm-256color", 0xC1, 4, 9, false},   // bright red background
             {"xterm", 0x1E, 3, 4, true},             // eight colours: intensity is bold
             {"xterm", 0x07, 7, 0, false}}) {
        ScreenWriter writer(caps_for(r.term, false), false);
        ScreenImage image;
        put(image, 3, 5, 'x', r.attr);
        std::string out;
        writer.draw(image, out);
        TestTerminal term;
        term.feed(out);
        VTermScreenCell cell = term.cell(3, 5);
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg)) << r.term << " " << int(r.attr);
        EXPECT_EQ(cell.fg.indexed.idx, r.fg) << r.term << " " << int(r.attr);
        EXPECT_EQ(cell.bg.indexed.idx, r.bg) << r.term << " " << int(r.attr);
        EXPECT_EQ(bool(cell.attrs.bold), r.bold) << r.term << " " << int(r.attr);
    }
}

// In 0x9E the high nibble is 9. With blinking on, its top bit becomes the blink and leaves
// background 1; with it off, all four bits choose background 9. The foreground is 14 both ways.
TEST(ScreenWriter, BitSevenBlinksOrBrightensTheBackground) {
    for (bool blink : {false, true}) {
        ScreenWriter writer(caps_for("xterm-256color", true), blink);
        ScreenImage image;
        put(image, 0, 0, 'b', 0x9E);
        std::string out;
        writer.draw(image, out);
        TestTerminal term;
        term.feed(out);
        VTermScreenCell cell = term.cell(0, 0);
        EXPECT_EQ(bool(cell.attrs.blink), blink);
        EXPECT_EQ(rgb_of(cell.bg), cga_palette[blink ? 1 : 9]);
        EXPECT_EQ(rgb_of(cell.fg), cga_palette[14]);
    }
}

// Attributes are expected as underline, bold and reverse here: 0x01 and 0x09 underline, bit 3
// makes 0x09 and 0x0F bold, and 0x70 reverses. 0x00, 0x08, 0x80 and 0x88 hide the character, so a
// blank is expected where the image holds 'M'.
TEST(ScreenWriter, MonochromeAttributes) {
    struct Row { uint8_t attr; bool underline, bold, reverse, blank; };
    const std::vector<Row> rows = {
        {0x07, false, false, false, false}, {0x01, true, false, false, false},
        {0x09, true, true, false, false},   {0x0F, false, true, false, false},
        {0x70, false, false, true, false},  {0x00, false, false, false, true},
        {0x08, false, false, false, true},  {0x80, false, false, false, true},
        {0x88, false, false, false, true},
    };
    ScreenWriter writer(caps_for("xterm-256color", true), false);
    ScreenImage image;
    image.monochrome = true;
    for (size_t i = 0; i < rows.size(); ++i) put(image, int(i), 0, 'M', rows[i].attr);
    std::string out;
    writer.draw(image, out);
    TestTerminal term;
    term.feed(out);
    for (size_t i = 0; i < rows.size(); ++i) {
        VTermScreenCell cell = term.cell(int(i), 0);
        EXPECT_EQ(cell.attrs.underline != 0, rows[i].underline) << std::hex << int(rows[i].attr);
        EXPECT_EQ(bool(cell.attrs.bold), rows[i].bold) << std::hex << int(rows[i].attr);
        EXPECT_EQ(bool(cell.attrs.reverse), rows[i].reverse) << std::hex << int(rows[i].attr);
        EXPECT_EQ(term.glyph(int(i), 0), rows[i].blank ? U' ' : U'M') << std::hex << int(rows[i].attr);
        // Even with direct colour in the caps, a monochrome image must leave the foreground as the
        // terminal's own.
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
    }
}

TEST(ScreenWriter, OnlyChangedCellsAreSent) {
    ScreenWriter writer(caps_for("xterm-256color", false), false);
    ScreenImage image = every_code_image();
    std::string out;
    writer.draw(image, out);
    TestTerminal term;
    term.feed(out);
    std::string again;
    writer.draw(image, again);
    EXPECT_TRUE(again.empty()) << again.size() << " bytes for an unchanged screen";
    put(image, 10, 40, 'Q', 0x4F);
    // Column 41 between the two is cell 841: character 73, 'I', in attribute 0x78. That is not the
    // 0x4F in force, so the writer has to step over it, and the last check sees that it is still
    // there.
    put(image, 10, 42, 'R', 0x4F);
    // Printing in the last cell can leave a wrap pending, and one more character would then
    // scroll. Row 1 would move up and show cell 81, 'Q', where the smiley of cell 1 is checked.
    put(image, 24, 79, 'Z', 0x2A);
    std::string change;
    writer.draw(image, change);
    EXPECT_LE(change.size(), 45u);
    term.feed(change);
    for (auto [row, column, glyph] : {std::tuple{10, 40, U'Q'}, {10, 42, U'R'}, {24, 79, U'Z'}})
        EXPECT_EQ(term.glyph(row, column), glyph);
    // The bottom-right cell did not scroll the screen.
    EXPECT_EQ(term.glyph(0, 1), U'\u263A');
    EXPECT_EQ(term.glyph(10, 41), cp437_to_unicode(image.cells[(10 * 80 + 41) * 2]));
}

TEST(ScreenWriter, MovingAHighlightIsCheap) {
    ScreenWriter writer(caps_for("xterm-256color", false), false);
    ScreenImage image;
    for (int i = 0; i < 2000; ++i) image.cells[i * 2 + 1] = 0x0F;
    image.cursor_start = 0x20;  // menus hide the cursor
    put_text(image, 23, 0, "Files: ", 0x0F);
    put_text(image, 23, 7, "Create", 0x70);
    put_text(image, 23, 14, "Edit", 0x0F);
    std::string out;
    writer.draw(image, out);
    TestTerminal term;
    term.feed(out);
    // The letters stay the same and only attributes change, so both bytes of a cell have to be
    // compared. Ten cells differ, which leaves 46 of the 56 bytes for moves and style changes.
    put_text(image, 23, 7, "Create", 0x0F);
    put_text(image, 23, 14, "Edit", 0x70);
    std::string move;
    writer.draw(image, move);
    EXPECT_LE(move.size(), 56u);
    term.feed(move);
    EXPECT_EQ(term.cell(23, 7).bg.indexed.idx, 0);
    EXPECT_EQ(term.cell(23, 14).bg.indexed.idx, 7);
    EXPECT_EQ(term.cell(23, 17).fg.indexed.idx, 0);
}

// The lines are judged by mode: 12 to 13 is an underline in mode 7, as 6 to 7 is in colour. Lines
// that fill only part of the cell, 2 to 6 or 4 to 11, are expected as a bar. The last two rows
// hide the cursor: start 16 lies below end 0, and 0x26 has bit 5 set.
TEST(ScreenWriter, CursorPositionAndShape) {
    struct Row { uint8_t start, end; bool mono; bool visible; int shape; };
    for (const Row& r : std::vector<Row>{
             {6, 7, false, true, VTERM_PROP_CURSORSHAPE_UNDERLINE},
             {0, 7, false, true, VTERM_PROP_CURSORSHAPE_BLOCK},
             {2, 6, false, true, VTERM_PROP_CURSORSHAPE_BAR_LEFT},
             {12, 13, true, true, VTERM_PROP_CURSORSHAPE_UNDERLINE},
             {4, 11, true, true, VTERM_PROP_CURSORSHAPE_BAR_LEFT},
             {0, 13, true, true, VTERM_PROP_CURSORSHAPE_BLOCK},
             {16, 0, false, false, 0}, {0x26, 7, false, false, 0}}) {
        ScreenWriter writer(caps_for("xterm-256color", false), false);
        ScreenImage image;
        image.monochrome = r.mono;
        image.cursor_row = 12;
        image.cursor_column = 33;
        image.cursor_start = r.start;
        image.cursor_end = r.end;
        std::string out;
        writer.draw(image, out);
        TestTerminal term;
        term.feed(out);
        EXPECT_EQ(term.cursor_visible, r.visible) << int(r.start) << "," << int(r.end);
        // The shape 0 of the hidden rows is a filler, so neither it nor the position is compared.
        if (!r.visible) continue;
        EXPECT_EQ(term.cursor_shape, r.shape) << int(r.start) << "," << int(r.end);
        // Sending cells moves the terminal's cursor along, so the draw has to bring it back to the
        // image's position.
        EXPECT_EQ(term.cursor().row, 12);
        EXPECT_EQ(term.cursor().col, 33);
    }
}

TEST(ScreenWriter, InvalidateRedrawsWhatTheTerminalLost) {
    ScreenWriter writer(caps_for("xterm-256color", true), false);
    ScreenImage image = every_code_image();
    std::string out;
    writer.draw(image, out);
    TestTerminal term;
    term.feed(out);
    term.feed("\x1b[H\x1b[2Jgarbage");  // someone else wrote on the terminal
    // Without this the shadow would still match the image, and the next draw would send nothing
    // and leave the garbage in place.
    writer.invalidate();
    std::string redraw;
    writer.draw(image, redraw);
    term.feed(redraw);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(term.glyph(i / 80, i % 80), cp437_to_unicode(image.cells[i * 2])) << i;
}

}  // namespace
}  // namespace vrx::machine

namespace vrx::machine {
namespace {

// A screen like the shell's first one: a blue field, a band of shade
// characters, rows of line characters and some text.
ScreenImage title_like_image() {
    ScreenImage image;
    // The later puts write over this field. Rows 0, 23 and 24 keep 231 blanks in 0x1F, more than
    // the 80 of row 22 in 0x30, so 0x1F is the commonest blank and gives the background to clear
    // in.
    for (int i = 0; i < 2000; ++i) put(image, i / 80, i % 80, ' ', 0x1F);
    for (int row = 1; row <= 13; ++row) put_text(image, row, 0, std::string(80, char(0xB0)), 0x17);
    for (int row = 14; row <= 21; ++row) put_text(image, row, 0, std::string(80, char(0xC4)), 0x1E);
    // Blank, but not in the clearing background, so this row has to be written out; it is the run
    // of 80 that the test below looks for.
    put_text(image, 22, 0, std::string(80, ' '), 0x30);
    put_text(image, 9, 30, "GRAPHICS SYSTEM", 0x70);
    put_text(image, 24, 0, "Programs: ", 0x1F);
    image.cursor_start = 0x20;
    return image;
}

// Clearing in the background (bce) and repeating runs (rep) where terminfo
// offers them, and the same picture either way.
TEST(ScreenWriter, ClearsInTheBackgroundAndRepeatsRunsWhereTheTerminalCan) {
    struct Row { const char* term; bool shortcuts; };
    size_t plain_bytes = 0, short_bytes = 0;
    for (const Row& r : std::vector<Row>{{"screen", false}, {"xterm-256color", true}}) {
        SCOPED_TRACE(r.term);
        ScreenWriter writer(caps_for(r.term, true), false);
        const ScreenImage image = title_like_image();
        std::string out;
        writer.draw(image, out);
        TestTerminal term;
        term.feed(out);
        for (int i = 0; i < 2000; ++i) {
            const int row = i / 80, column = i % 80;
            const uint8_t ch = image.cells[i * 2], attr = image.cells[i * 2 + 1];
            VTermScreenCell cell = term.cell(row, column);
            ASSERT_EQ(term.glyph(row, column), cp437_to_unicode(ch)) << "cell " << i;
            ASSERT_EQ(rgb_of(cell.fg), cga_palette[attr & 15]) << "cell " << i;
            ASSERT_EQ(rgb_of(cell.bg), cga_palette[attr >> 4]) << "cell " << i;
        }
        EXPECT_EQ(out.find(" \x1b[79b") != std::string::npos, r.shortcuts) << "a run of 80 blanks is one and rep";
        (r.shortcuts ? short_bytes : plain_bytes) = out.size();
    }
    EXPECT_LT(short_bytes, plain_bytes);
}

// The repeat follows a plain ASCII character only: tmux, for one, repeats
// nothing after a character of several bytes, so a row of line characters
// would show one.
TEST(ScreenWriter, RepeatsOnlyAfterAPlainAsciiCharacter) {
    struct Row { uint8_t character, attribute; bool monochrome, repeated; };
    for (const Row& r : std::vector<Row>{
             {'x', 0x1E, false, true},
             {' ', 0x4F, false, true},    // blanks in a colour that is not cleared to
             {0xC4, 0x1E, false, false},  // line character
             {0xDB, 0x1E, false, false},  // full block
             {0x7F, 0x1E, false, false},  // the house: one byte on the PC, three in UTF-8
             {0x01, 0x1E, false, false},  // smiley
             {0xDB, 0x00, true, true}}) {  // invisible in mode 7: sent as blanks
        SCOPED_TRACE(::testing::Message() << "character " << int(r.character) << " attribute " << int(r.attribute));
        ScreenWriter writer(caps_for("xterm-256color", false), false);
        ScreenImage image;
        image.monochrome = r.monochrome;
        // The 1960 cells outside the run are blanks in 0x07, which the clear covers, so in the
        // colour cases a repeat can come only from row 5.
        for (int i = 0; i < 2000; ++i) put(image, i / 80, i % 80, ' ', 0x07);
        put_text(image, 5, 10, std::string(40, char(r.character)), r.attribute);
        std::string out;
        writer.draw(image, out);
        const std::regex repeat("\x1b\\[[0-9]+b");
        bool repeated = false;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), repeat); it != std::sregex_iterator(); ++it) {
            repeated = true;
            const size_t at = size_t(it->position());
            ASSERT_GT(at, 0u);
            // A character of several UTF-8 bytes ends in a byte from 0x80 to 0xBF. As a signed
            // char that is negative and fails the first half; as an unsigned one it fails the
            // second.
            EXPECT_TRUE(out[at - 1] >= 0x20 && out[at - 1] < 0x7F) << "a repeat after byte " << int(uint8_t(out[at - 1]));
        }
        EXPECT_EQ(repeated, r.repeated);
        TestTerminal term;
        term.feed(out);
        const char32_t shown = r.monochrome && r.attribute == 0 ? U' ' : cp437_to_unicode(r.character);
        for (int column = 10; column < 50; ++column) ASSERT_EQ(term.glyph(5, column), shown) << column;
        // The run fills columns 10 to 49. A repeat count one too high, 40 in place of 39 after the
        // first character, would show here.
        EXPECT_EQ(term.glyph(5, 50), U' ');
    }
}

// Foreground and background go in one sequence, never two side by side.
TEST(ScreenWriter, ColoursAreSetInOneSequence) {
    ScreenWriter writer(caps_for("xterm-256color", false), false);
    ScreenImage image = title_like_image();
    std::string first;
    writer.draw(image, first);
    // Going from 0x1F to 0x70 changes both colours: foreground 0 is 30 in ANSI and background 7 is
    // 47, and the sequence sought below holds the two together.
    put_text(image, 24, 0, "Programs", 0x70);
    std::string move;
    writer.draw(image, move);
    EXPECT_NE(move.find("\x1b[30;47m"), std::string::npos) << move;
    // Matches a style sequence that starts right where another ends; two with text or a move
    // between them are allowed. Both the full redraw and the small change are searched.
    const std::regex two_in_a_row("\x1b\\[[0-9;]*m\x1b\\[[0-9;]*m");
    for (const std::string* out : {&first, &move})
        EXPECT_FALSE(std::regex_search(*out, two_in_a_row)) << "two sequences side by side";
}

}  // namespace
}  // namespace vrx::machine
