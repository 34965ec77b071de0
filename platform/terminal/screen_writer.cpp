// The screen writer: damage against the shadow, cursor moves, styles.
#include "platform/terminal/screen_writer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/frontend/cga_palette.h"
#include "platform/frontend/cp437.h"

namespace vrx::machine {

namespace {

constexpr int rows = ScreenImage::rows, columns = ScreenImage::columns;

// DECSCUSR's shapes (all blinking, as the adapter's cursor is): block for
// the full block, underline, and the bar for the half block, which no
// terminal has.
int decscusr_of(CursorShape shape) {
    switch (shape) {
    case CursorShape::full_block: return 1;
    case CursorShape::half_block: return 5;
    default: return 3;
    }
}

void keep_shortest(std::string& best, const std::string& candidate) {
    if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = candidate;
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    if (s.empty() || n > 8) return out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The parameters of ESC[...m when the sequence is exactly that.
std::optional<std::string_view> sgr_params(std::string_view s) {
    if (s.size() < 3 || !s.starts_with("\x1b[") || s.back() != 'm') return std::nullopt;
    const std::string_view p = s.substr(2, s.size() - 3);
    for (char c : p)
        if (!(c >= '0' && c <= '9') && c != ';') return std::nullopt;
    return p;
}

// Style changes sent one after another, with neighbouring select-graphic-
// rendition sequences joined into one (ESC[30m ESC[47m becomes ESC[30;47m).
// A sequence that ends in one (sgr0 may switch the character set first)
// takes the parameters of the next.
class SgrRun {
public:
    explicit SgrRun(std::string& out) : out_(out) {}
    void add(const std::string& sequence) {
        if (sequence.empty()) return;
        const std::optional<std::string_view> params = sgr_params(sequence);
        if (params && joinable_) {
            out_.pop_back();  // the 'm' before; ESC[m is ESC[0m
            if (out_.back() == '[') out_ += '0';
            out_ += ';';
            out_ += params->empty() ? std::string_view("0") : *params;
            out_ += 'm';
            return;
        }
        out_ += sequence;
        const size_t at = sequence.rfind("\x1b[");
        joinable_ = at != std::string::npos && sgr_params(std::string_view(sequence).substr(at));
    }

private:
    std::string& out_;
    bool joinable_ = false;
};

}  // namespace

CursorShape cursor_shape_of(uint8_t start_line, uint8_t end_line, bool monochrome) {
    const int start = start_line & 0x1F, height = monochrome ? 14 : 8;
    if ((start_line & 0x20) || start > end_line) return CursorShape::hidden;
    const int covered = std::min<int>(end_line, height - 1) - start + 1;
    if (covered * 3 <= height) return CursorShape::underline;
    if (covered >= height - 1) return CursorShape::full_block;
    return CursorShape::half_block;
}

ScreenWriter::ScreenWriter(TerminalCaps caps, bool blink_enabled)
    : caps_(std::move(caps)), blink_enabled_(blink_enabled) {}

void ScreenWriter::invalidate() {
    full_redraw_ = true;
    // After a resume the terminal shows its own cursor (the leave sequence
    // made it visible): what the screen wants is sent again.
    shape_.reset();
}

CellStyle ScreenWriter::terminal_style(uint8_t attribute, bool monochrome) const {
    CellStyle s = style_of(attribute, monochrome, blink_enabled_);
    s.invisible = false;
    if (!monochrome && !caps_.direct_colour && caps_.colours < 16) {
        // Eight colours: the intensity bit becomes bold.
        s.bold = s.foreground & 0x08;
        s.foreground &= 0x07;
        s.background &= 0x07;
    }
    return s;
}

std::string ScreenWriter::colour(bool foreground, uint8_t cga) const {
    if (caps_.direct_colour) {
        const Rgb& c = cga_palette[cga & 0x0F];
        return std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + std::to_string(c.r) + ';' +
               std::to_string(c.g) + ';' + std::to_string(c.b) + 'm';
    }
    int ansi = ansi_colour(cga);
    if (caps_.colours < 16) ansi &= 7;
    return TerminalCaps::format(foreground ? caps_.setaf : caps_.setab, ansi);
}

void ScreenWriter::set_style(const CellStyle& target, std::string& out) {
    if (style_ && *style_ == target) return;
    CellStyle current = style_.value_or(CellStyle{});
    const bool reset = !style_ || (current.bold && !target.bold) ||
                       (current.underline && !target.underline) ||
                       (current.blink && !target.blink) || (current.reverse && !target.reverse) ||
                       (current.foreground != CellStyle::default_colour &&
                        target.foreground == CellStyle::default_colour) ||
                       (current.background != CellStyle::default_colour &&
                        target.background == CellStyle::default_colour);
    SgrRun run(out);
    if (reset) {
        run.add(caps_.sgr0);
        current = CellStyle{};
    }
    if (target.bold && !current.bold) run.add(caps_.bold);
    if (target.underline && !current.underline) run.add(caps_.smul);
    if (target.blink && !current.blink) run.add(caps_.blink);
    if (target.reverse && !current.reverse) run.add(caps_.rev);
    if (target.foreground != current.foreground) run.add(colour(true, target.foreground));
    if (target.background != current.background) run.add(colour(false, target.background));
    style_ = target;
}

void ScreenWriter::move_to(int row, int column, const ScreenImage& image, std::string& out) {
    if (row_ == row && column_ == column) return;
    std::string best = TerminalCaps::format(caps_.cup, row, column);
    if (row == 0 && column == 0) keep_shortest(best, caps_.home);
    if (row_ == row && column_ >= 0) {
        keep_shortest(best, TerminalCaps::format(caps_.hpa, column));
        if (column > column_) {
            const int n = column - column_;
            keep_shortest(best, TerminalCaps::format(caps_.cuf, n));
            keep_shortest(best, repeated(caps_.cuf1, n));
            // Writing the cells in between again, when they already show
            // what they should in the style in force.
            std::string again;
            for (int c = column_; c < column && style_; ++c) {
                const Cell& cell = shadow_[row * columns + c];
                const uint8_t* v = &image.cells[(row * columns + c) * 2];
                if (!cell.known || cell.character != v[0] || cell.attribute != v[1] ||
                    terminal_style(v[1], image.monochrome) != *style_ ||
                    style_of(v[1], image.monochrome, blink_enabled_).invisible) {
                    again.clear();
                    break;
                }
                again += cp437_utf8(v[0]);
            }
            keep_shortest(best, again);
        } else {
            const int n = column_ - column;
            keep_shortest(best, TerminalCaps::format(caps_.cub, n));
            keep_shortest(best, repeated(caps_.cub1, n));
            if (column == 0) keep_shortest(best, "\r");
        }
    } else if (column_ == column && row_ >= 0) {
        keep_shortest(best, TerminalCaps::format(caps_.vpa, row));
        const int n = row - row_;
        keep_shortest(best, TerminalCaps::format(n > 0 ? caps_.cud : caps_.cuu, n > 0 ? n : -n));
    }
    out += best;
    row_ = row;
    column_ = column;
}

void ScreenWriter::put_cell(int row, int column, const ScreenImage& image, std::string& out) {
    // A terminal that scrolls as soon as its last cell is written (margins
    // without the newline glitch) cannot show the bottom-right cell.
    const bool last_cell = row == rows - 1 && column == columns - 1;
    Cell& cell = shadow_[row * columns + column];
    const uint8_t character = image.cells[(row * columns + column) * 2];
    const uint8_t attribute = image.cells[(row * columns + column) * 2 + 1];
    cell = Cell{character, attribute, true};
    if (last_cell && caps_.auto_margins && !caps_.newline_glitch) return;
    move_to(row, column, image, out);
    set_style(terminal_style(attribute, image.monochrome), out);
    const bool invisible = style_of(attribute, image.monochrome, blink_enabled_).invisible;
    out += invisible ? std::string_view(" ") : cp437_utf8(character);
    if (++column_ >= columns) row_ = column_ = -1;  // the wrap may or may not have happened
}

void ScreenWriter::set_cursor(const ScreenImage& image, std::string& out) {
    const CursorShape shape = cursor_shape_of(image.cursor_start, image.cursor_end, image.monochrome);
    if (shape == CursorShape::hidden) {
        if (shape_ != CursorShape::hidden) out += caps_.civis;
        shape_ = shape;
        return;
    }
    move_to(std::min<int>(image.cursor_row, rows - 1), std::min<int>(image.cursor_column, columns - 1),
            image, out);
    if (shape_ != shape) {
        if (!shape_ || *shape_ == CursorShape::hidden) out += caps_.cnorm;
        out += TerminalCaps::format(caps_.ss, decscusr_of(shape));
        shape_ = shape;
    }
}

bool ScreenWriter::needs_drawing(int row, int column, const ScreenImage& image) const {
    const Cell& cell = shadow_[row * columns + column];
    const uint8_t* v = &image.cells[(row * columns + column) * 2];
    return !cell.known || cell.character != v[0] || cell.attribute != v[1];
}

// The attribute most blank cells have, when clearing in its background
// shows them as they are: only a terminal that erases in the background
// colour (bce) does, and only for looks a cleared cell has (no underline,
// no reverse).
std::optional<uint8_t> ScreenWriter::clearing_attribute(const ScreenImage& image) const {
    if (!caps_.background_erase) return std::nullopt;
    std::array<int, 256> blanks{};
    for (size_t i = 0; i < image.cells.size(); i += 2)
        if (image.cells[i] == ' ') ++blanks[image.cells[i + 1]];
    const uint8_t attribute = uint8_t(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
    const CellStyle look = terminal_style(attribute, image.monochrome);
    if (blanks[attribute] == 0 || look.underline || look.reverse) return std::nullopt;
    return attribute;
}

void ScreenWriter::clear(const ScreenImage& image, std::string& out) {
    const std::optional<uint8_t> blank = clearing_attribute(image);
    style_.reset();
    set_style(blank ? terminal_style(*blank, image.monochrome) : CellStyle{}, out);
    out += caps_.clear;
    row_ = column_ = 0;
    for (Cell& cell : shadow_) cell = blank ? Cell{' ', *blank, true} : Cell{};
    shadow_monochrome_ = image.monochrome;
    full_redraw_ = false;
}

// What makes the terminal repeat the character just sent until count
// cells show it; empty when it has no such capability.
std::string ScreenWriter::repeat_tail(int count) const {
    const std::string formatted = TerminalCaps::format(caps_.rep, 'x', count);
    if (formatted.size() < 2 || formatted[0] != 'x') return {};
    return formatted.substr(1);
}

// Cells from column on that need drawing and show the same character in
// the same attribute; the bottom-right cell a scrolling terminal cannot
// show stays out of a run.
int ScreenWriter::run_length(int row, int column, const ScreenImage& image) const {
    const uint8_t* first = &image.cells[(row * columns + column) * 2];
    int end = columns;
    if (row == rows - 1 && caps_.auto_margins && !caps_.newline_glitch) end = columns - 1;
    int n = 1;
    while (column + n < end && needs_drawing(row, column + n, image)) {
        const uint8_t* v = &image.cells[(row * columns + column + n) * 2];
        if (v[0] != first[0] || v[1] != first[1]) break;
        ++n;
    }
    return n;
}

void ScreenWriter::put_run(int row, int column, int count, const ScreenImage& image, std::string& out) {
    put_cell(row, column, image, out);
    if (count == 1) return;
    const uint8_t character = image.cells[(row * columns + column) * 2];
    const bool invisible = style_of(image.cells[(row * columns + column) * 2 + 1], image.monochrome,
                                    blink_enabled_).invisible;
    const std::string_view glyph = invisible ? std::string_view(" ") : cp437_utf8(character);
    // Only a plain ASCII character is repeated, as ncurses does: tmux, for
    // one, repeats nothing after a character of several bytes, so a row of
    // line characters would show as one.
    const bool repeatable = glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7F;
    const std::string tail = repeatable ? repeat_tail(count) : std::string();
    if (tail.empty() || tail.size() >= size_t(count - 1)) {
        for (int c = column + 1; c < column + count; ++c) put_cell(row, c, image, out);
        return;
    }
    out += tail;
    for (int c = column + 1; c < column + count; ++c)
        shadow_[row * columns + c] = shadow_[row * columns + column];
    column_ = column + count;
    if (column_ >= columns) row_ = column_ = -1;  // the wrap may or may not have happened
}

void ScreenWriter::draw(const ScreenImage& image, std::string& out) {
    if (full_redraw_ || image.monochrome != shadow_monochrome_) clear(image, out);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!needs_drawing(row, column, image)) continue;
            const int count = run_length(row, column, image);
            put_run(row, column, count, image, out);
            column += count - 1;
        }
    }
    set_cursor(image, out);
}

void ScreenWriter::draw_too_small(int width, int height, std::string& out) {
    out += caps_.sgr0;
    out += caps_.clear;
    out += caps_.civis;
    const std::string lines[] = {
        "Please make the window at least 80 x 25;",
        "it is " + std::to_string(width) + " x " + std::to_string(height) + " now.",
    };
    for (int i = 0; i < 2; ++i) {
        if (i >= height) break;
        out += TerminalCaps::format(caps_.cup, std::max(0, height / 2 - 1) + i, 0);
        out += lines[i].substr(0, size_t(std::max(0, width)));
    }
    style_ = CellStyle{};
    shape_ = CursorShape::hidden;
    row_ = column_ = -1;
    full_redraw_ = true;
}

std::string ScreenWriter::reset_sequence() const {
    return caps_.sgr0 + caps_.se + caps_.cnorm;
}

}  // namespace vrx::machine
