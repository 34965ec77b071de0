// Reading a chart's lines into the parts that Show and Print draw, and
// laying out one body line at the chart's tab positions.
#include "lib/words/word_chart.h"

#include "lib/forms/forms_context.h"
#include "lib/files/line_file.h"
#include "lib/forms/form_fields.h"

namespace vrx {

namespace {

// Turns the line array of a word definition file into a WordChart and lays out its body lines.
// chart_from_lines cuts texts at their TABs and parses tab positions, palette letters and indent
// digits, putting a default where a line gives nothing usable. lay_out_line and lay_out_pieces
// share one routine, lay_out, so the text and the separate pieces agree on where each column
// starts.
constexpr uint16_t default_tab_step = 16;
constexpr uint16_t last_column = 132;
constexpr uint16_t indent_step = 2;

// Gives one column more than there are TABs: "a", TAB, TAB, "b" gives "a", "" and "b", and an
// empty text gives one empty column.
std::vector<std::string> split_columns(std::string_view text) {
    std::vector<std::string> columns;
    for (;;) {
        const size_t tab = text.find('\t');
        columns.emplace_back(text.substr(0, tab));
        if (tab == std::string_view::npos) return columns;
        text.remove_prefix(tab + 1);
    }
}

// The level is the line's first digit, so it is 0 to 9 by itself.
uint16_t indent_of(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
    return uint16_t(text[0] - '0');
}

// Whether a column may start at its tab position (a column number from 1)
// behind the text so far: a blank must stand between the two, either
// left before the position or ending the text already.
bool leaves_a_blank(const std::string& text, size_t column) {
    const bool ends_open = text.empty() || text.back() == ' ';
    // After "abc" the first column that passes is 5, with the blank in column 4; after "ab " it is
    // 4. Column 0 fails for any text, and lay_out relies on that.
    return column > text.size() + (ends_open ? 0 : 1);
}

}  // namespace

// Only the first character that is not a blank counts: " c" gives 2, "Blue" gives 1, and "Q" gives
// the fallback.
uint16_t palette_entry_of(std::string_view text, uint16_t fallback) {
    const size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return fallback;
    char c = text[at];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return c >= 'A' && c <= 'P' ? uint16_t(c - 'A') : fallback;
}

std::vector<uint16_t> tab_positions_of(std::string_view text) {
    std::vector<uint16_t> positions;
    uint32_t number = 0;
    bool in_number = false;
    auto close = [&] {
        // Each number is compared with the last one kept, so "10, 5, 20, 200" gives 10 and 20.
        if (in_number && number >= 1 && number <= last_column && (positions.empty() || number > positions.back()))
            positions.push_back(uint16_t(number));
        number = 0;
        in_number = false;
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Further digits are dropped once the number has reached 10000, so a long run cannot
            // overflow and wrap back into the valid range.
            if (number < 10000) number = number * 10 + uint32_t(c - '0');
            in_number = true;
        } else {
            close();
        }
    }
    // A number that ends with the text has no separator behind it to close it.
    close();
    return positions;
}

namespace {

// Adds a piece of text at the end of the layout so far, noting where its
// characters other than blanks start.
void add_piece(std::string& text, std::string_view piece, std::vector<LinePiece>* pieces) {
    const size_t first = piece.find_first_not_of(' ');
    if (pieces && first != std::string_view::npos) {
        const size_t last = piece.find_last_not_of(' ');
        // The position is measured before the piece is appended: "  ab " behind four characters is
        // noted as "ab" at 6, though its blanks still go into the text.
        pieces->push_back(LinePiece{text.size() + first, std::string(piece.substr(first, last - first + 1))});
    }
    text += piece;
}

std::string lay_out(const ChartLine& line, const std::vector<uint16_t>& tab_positions,
                    std::vector<LinePiece>* pieces) {
    std::string text(size_t(line.indent) * indent_step, ' ');
    if (!line.bullet.empty()) {
        add_piece(text, line.bullet, pieces);
        text += ' ';
    }
    for (size_t k = 0; k < line.columns.size(); ++k) {
        if (k > 0) {
            // Column 0 follows the indent and bullet directly, so column k takes position k - 1.
            // With no positions at all the columns go to 17, 33 and so on; when positions run out,
            // 0 asks for the single blank.
            const size_t column = k <= tab_positions.size() ? tab_positions[k - 1]
                                  : tab_positions.empty() ? 1 + default_tab_step * k
                                                          : 0;
            // Positions count from 1, so filling up to column - 1 characters puts the next one at
            // the position. A 0 does not get this far, so the subtraction cannot wrap.
            if (leaves_a_blank(text, column)) text.resize(column - 1, ' ');
            else text += ' ';
        }
        add_piece(text, line.columns[k], pieces);
    }
    return text;
}

}  // namespace

std::string lay_out_line(const ChartLine& line, const std::vector<uint16_t>& tab_positions) {
    return lay_out(line, tab_positions, nullptr);
}

std::vector<LinePiece> lay_out_pieces(const ChartLine& line, const std::vector<uint16_t>& tab_positions) {
    std::vector<LinePiece> pieces;
    lay_out(line, tab_positions, &pieces);
    return pieces;
}

WordChart chart_from_lines(FormsContext& ctx, LineArray lines) {
    WordChart chart;
    // An array of any other size gives an empty chart with the default colours, so the fixed
    // indexes below stay in range.
    if (lines.size() != word_file::lines) return chart;
    chart.header = line_text(ctx, lines, word_file::header_line);
    chart.subheader = line_text(ctx, lines, word_file::subheader_line);
    for (size_t k = 0; k < word_file::footnotes; ++k)
        chart.footnotes[k] = line_text(ctx, lines, word_file::first_footnote_line + k);
    chart.tab_positions = tab_positions_of(line_text(ctx, lines, word_file::tabs_line));
    const ChartColours defaults;
    chart.colours.header = palette_entry_of(line_text(ctx, lines, word_file::header_colour_line), defaults.header);
    chart.colours.subheader =
        palette_entry_of(line_text(ctx, lines, word_file::subheader_colour_line), defaults.subheader);
    // Read before the entries, because it is the fallback for each entry that names no palette
    // letter.
    chart.colours.body = palette_entry_of(line_text(ctx, lines, word_file::body_colour_line), defaults.body);
    chart.colours.footnote =
        palette_entry_of(line_text(ctx, lines, word_file::footnote_colour_line), defaults.footnote);
    chart.palette = line_text(ctx, lines, word_file::palette_line);
    // Ends up as the number of the last entry with text, so with texts in entries 1 and 4 it is 4.
    // Entries behind that are dropped even if they have a bullet.
    size_t used = 0;
    for (size_t k = 0; k < word_file::entries; ++k)
        if (!line_text(ctx, lines, word_file::entry_index(k, word_file::text_of_entry)).empty()) used = k + 1;
    for (size_t k = 0; k < used; ++k) {
        ChartLine line;
        line.columns = split_columns(line_text(ctx, lines, word_file::entry_index(k, word_file::text_of_entry)));
        line.bullet = line_text(ctx, lines, word_file::entry_index(k, word_file::bullet_of_entry));
        line.indent = indent_of(line_text(ctx, lines, word_file::entry_index(k, word_file::indent_of_entry)));
        line.colour = palette_entry_of(line_text(ctx, lines, word_file::entry_index(k, word_file::colour_of_entry)),
                                       chart.colours.body);
        chart.body.push_back(std::move(line));
    }
    return chart;
}

int read_word_chart(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines) {
    return read_line_file(ctx, name, selector, word_file::type_code, lines);
}

int write_word_chart(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines) {
    return write_line_file(ctx, name, selector, word_file::type_code, word_file::backup_type_code, lines);
}

}  // namespace vrx
