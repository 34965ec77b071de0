// Drawing the visible text page as SVG, run by run.
#include "platform/frontend/screen_svg.h"

#include <cstdio>
#include <string_view>

#include "platform/frontend/cell_style.h"
#include "platform/frontend/cga_palette.h"
#include "platform/frontend/cp437.h"
#include "platform/frontend/svg_glyphs.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// Draws the text page in video memory as one SVG string. screen_dump_svg first reads the page into
// a grid of cells, with look_of settling each attribute once; the drawing helpers then work from
// that grid and append to the same string. SVG paints later elements over earlier ones, so the
// order of the calls is the layering: backgrounds, line and block shapes, text, then the cursor.
// Every visible glyph goes through either draw_shapes or draw_texts, split by drawn_as_shape.
constexpr uint8_t light_grey = 7, black = 0;

// What one cell shows: its colours after the adapter's rules.
struct CellLook {
    // These defaults stand whenever style_of reports the default colour, so such a cell comes out
    // light grey on black.
    uint8_t foreground = light_grey, background = black;
    bool underline = false, bold = false, blink = false, invisible = false;
    // Background and invisible are left out on purpose: backgrounds are drawn in their own pass,
    // and shows_nothing has already ended the run at an invisible cell. A word may thus cross a
    // change of background and stay one run.
    bool same_text_look(const CellLook& o) const {
        return foreground == o.foreground && underline == o.underline && bold == o.bold && blink == o.blink;
    }
};

// Turns an attribute into final palette indexes. In a colour mode without blink, 0x1E gives
// foreground 14 on background 1, and 0x9F gives 15 on 9, as bit 7 then brightens the background.
CellLook look_of(uint8_t attribute, bool monochrome, bool blink_enabled) {
    CellStyle s = style_of(attribute, monochrome, blink_enabled);
    CellLook look;
    if (s.foreground != CellStyle::default_colour) look.foreground = s.foreground;
    if (s.background != CellStyle::default_colour) look.background = s.background;
    // Replaces the foreground taken from the style above, so in monochrome only the bold and
    // reverse flags decide it.
    if (monochrome) {
        // The monochrome adapter's one colour, white when bright.
        look.foreground = s.bold ? 15 : light_grey;
        // Comes after the bright choice and overrides it: a cell both bold and reverse ends black
        // on light grey, though it keeps its bold weight.
        if (s.reverse) {
            look.background = light_grey;
            look.foreground = black;
        }
    }
    look.underline = s.underline;
    look.bold = s.bold;
    look.blink = s.blink;
    look.invisible = s.invisible;
    return look;
}

// The mask keeps the index within sixteen palette entries. The result is seven characters, such as
// #0000aa, which with the closing zero fill the buffer exactly.
std::string colour(uint8_t index) {
    const Rgb& c = cga_palette[index & 0x0F];
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Takes one glyph at a time, so comparing the whole view is enough. Quotes may pass as they are,
// because the glyphs land in element content and not in an attribute.
void append_escaped(std::string& out, std::string_view glyph) {
    if (glyph == "&") out += "&amp;";
    else if (glyph == "<") out += "&lt;";
    else if (glyph == ">") out += "&gt;";
    else out += glyph;
}

struct Cell {
    uint8_t character = ' ';
    CellLook look;
};

// Takes a pointer to the first cell of a full row. Two blue cells at columns 3 and 4 give c = 3
// and end = 5, hence x 30 and width 20.
void draw_backgrounds(std::string& out, const Cell* row, int y) {
    for (int c = 0; c < Bios::columns;) {
        int end = c + 1;
        while (end < Bios::columns && row[end].look.background == row[c].look.background) ++end;
        // Black runs need no rectangle, since the whole picture is already filled with black.
        if (row[c].look.background != black)
            out += "<rect x=\"" + std::to_string(c * svg_cell_width) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"" + std::to_string((end - c) * svg_cell_width) + "\" height=\"" +
                   std::to_string(svg_cell_height) + "\" fill=\"" + colour(row[c].look.background) + "\"/>\n";
        c = end;
    }
}

// A cell that puts no glyph in a text run: a blank, an invisible cell, or
// a line or block glyph (drawn as shapes). An underlined blank shows its
// underline.
bool shows_nothing(const Cell& cell) {
    // Tested before the underline, so an invisible cell shows no underline either. Character 0
    // counts as a blank just as a space does.
    if (cell.look.invisible || drawn_as_shape(cell.character)) return true;
    return (cell.character == ' ' || cell.character == 0) && !cell.look.underline;
}

// Works cell by cell without runs, because each shape is computed from its own cell's corner.
void draw_shapes(std::string& out, const Cell* row, int y) {
    for (int c = 0; c < Bios::columns; ++c) {
        const Cell& cell = row[c];
        if (cell.look.invisible || !drawn_as_shape(cell.character)) continue;
        std::string shape =
            glyph_shape(cell.character, c * svg_cell_width, y, svg_cell_width, svg_cell_height, colour(cell.look.foreground));
        // A glyph may be several elements, such as the four lines of a double corner, so the blink
        // class goes on a group around them.
        out += cell.look.blink ? "<g class=\"blink\">" + shape + "</g>\n" : shape;
    }
}

// One text element: the glyphs at the cells whose left edges xs lists.
std::string text_element(const std::string& xs, int baseline, const CellLook& look, uint8_t fill,
                         const std::string& glyphs) {
    std::string out = "<text x=\"" + xs + "\" y=\"" + std::to_string(baseline) + "\" fill=\"" + colour(fill) + "\"";
    if (look.bold) out += " font-weight=\"bold\"";
    if (look.underline) out += " text-decoration=\"underline\"";
    if (look.blink) out += " class=\"blink\"";
    return out + ">" + glyphs + "</text>\n";
}

int baseline_of(int y) { return y + svg_cell_height * 3 / 4; }

void draw_texts(std::string& out, const Cell* row, int y) {
    const int baseline = baseline_of(y);
    for (int c = 0; c < Bios::columns;) {
        if (shows_nothing(row[c])) {
            ++c;
            continue;
        }
        // A run is a word of one look: a blank ends it, so no viewer's
        // handling of blanks can move the glyphs after it.
        int end = c + 1;
        while (end < Bios::columns && !shows_nothing(row[end]) && row[end].look.same_text_look(row[c].look)) ++end;
        const CellLook& look = row[c].look;
        // Each glyph at its own cell, so the grid holds whatever the font.
        std::string xs;
        for (int i = c; i < end; ++i) {
            if (i > c) xs += ' ';
            xs += std::to_string(i * svg_cell_width);
        }
        std::string glyphs;
        for (int i = c; i < end; ++i) append_escaped(glyphs, cp437_utf8(row[i].character));
        out += text_element(xs, baseline, look, look.foreground, glyphs);
        c = end;
    }
}

// The cursor's bar: the shape's scan lines of the cell's 8 (colour) or 14
// (monochrome) lines, scaled to the picture's cell; none when the shape
// hides it (bit 5 of the start line, or a start below the end). The
// character under it stays readable: within the bar it is drawn again in
// the cell's background colour, as a terminal's cursor inverts the cell.
void draw_cursor(std::string& out, const Machine& machine, bool monochrome, const Cell* cells) {
    CursorState at = machine.bios.cursor(0);
    const int lines = monochrome ? 14 : 8;
    if ((at.start_line & 0x20) || at.start_line > at.end_line || at.start_line >= lines) return;
    if (at.row >= Bios::rows || at.column >= Bios::columns) return;
    const int end_line = at.end_line >= lines ? lines - 1 : at.end_line;
    const int x = at.column * svg_cell_width, y = at.row * svg_cell_height;
    const int top = y + at.start_line * svg_cell_height / lines;
    const int bottom = y + (end_line + 1) * svg_cell_height / lines;
    const Cell& under = cells[at.row * Bios::columns + at.column];
    const std::string bar = "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
                            std::to_string(svg_cell_width) + "\" height=\"" + std::to_string(bottom - top) + "\"";
    out += "<rect class=\"cursor\" " + bar + " fill=\"" + colour(under.look.foreground) + "\"/>\n";
    const bool shape = drawn_as_shape(under.character);
    if (under.look.invisible || (!shape && shows_nothing(under))) return;
    std::string glyph;
    if (shape) {
        glyph = glyph_shape(under.character, x, y, svg_cell_width, svg_cell_height, colour(under.look.background));
    } else {
        std::string text;
        append_escaped(text, cp437_utf8(under.character));
        glyph = text_element(std::to_string(x), baseline_of(y), under.look, under.look.background, text);
    }
    out += "<clipPath id=\"cursor-bar\"><rect " + bar + "/></clipPath>\n";
    out += "<g clip-path=\"url(#cursor-bar)\">" + glyph + "</g>\n";
}

}  // namespace

std::string screen_dump_svg(const Machine& machine) {
    const bool monochrome = machine.bios.video_mode() == 7;
    const bool blink = machine.config().blink;
    std::vector<Cell> cells(Bios::rows * Bios::columns);
    for (int r = 0; r < Bios::rows; ++r)
        for (int c = 0; c < Bios::columns; ++c) {
            // A cell takes two bytes, the character and then its attribute.
            FarPtr at{uint16_t((r * Bios::columns + c) * 2), machine.bios.video_segment()};
            Cell& cell = cells[r * Bios::columns + c];
            cell.character = machine.memory.read8(at);
            cell.look = look_of(machine.memory.read8(at.plus(1)), monochrome, blink);
        }
    const int width = Bios::columns * svg_cell_width, height = Bios::rows * svg_cell_height;
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\">\n";
    // With step-end the opacity holds until the halfway keyframe and then drops to 0, so blinking
    // cells switch on and off instead of fading.
    out += "<style>text{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,monospace;font-size:16px;"
           "white-space:pre}line{stroke-width:1.5}"
           ".blink{animation:blink 1s step-end infinite}@keyframes blink{50%{opacity:0}}</style>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + colour(black) + "\"/>\n";
    // Each layer is finished for all rows before the next begins, so a glyph reaching into the row
    // below is not covered by that row's background.
    for (int r = 0; r < Bios::rows; ++r) draw_backgrounds(out, &cells[r * Bios::columns], r * svg_cell_height);
    for (int r = 0; r < Bios::rows; ++r) draw_shapes(out, &cells[r * Bios::columns], r * svg_cell_height);
    for (int r = 0; r < Bios::rows; ++r) draw_texts(out, &cells[r * Bios::columns], r * svg_cell_height);
    draw_cursor(out, machine, monochrome, cells.data());
    out += "</svg>\n";
    return out;
}

}  // namespace vrx::machine
