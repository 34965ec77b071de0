// Word charts: a header, a subheader, up to two footnotes and a body of
// text lines in columns, kept in a word definition file (extension wdf) of
// exactly 375 lines, each ended by CR LF. Lines are numbered from 1 here
// and indexed from 0 in a line array:
//   1 to 55    general lines; ours are laid out as the README says: the
//              file's own name, header, subheader, two footnotes, tab
//              positions, the palette entries of each part and the
//              chart's palette file; the rest are kept as they are
//   56 to 375  64 body entries of 5 lines: the text (TAB characters
//              separate its columns), a bullet, an indent level, a palette
//              entry and a note of the user's own
// The import utilities write the same layout with every line but the body
// texts empty (or the general lines of a template), so their pages open
// as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/far_memory.h"
#include "lib/files/line_file.h"

namespace vrx {

struct FormsContext;

namespace word_file {
inline constexpr size_t lines = 375;
inline constexpr size_t general_lines = 55;
inline constexpr size_t entries = 64;
inline constexpr size_t entry_lines = 5;
// What a line of the file holds: one read of the line reader takes 134
// bytes, the text with its CR LF, so a line keeps 132 characters whole
// (the most wordimpc writes: a TAB put in front of 131). Every text field
// of the chart pages holds as much.
inline constexpr size_t line_room = line_file_line_size - 3;
inline constexpr std::string_view type_code = "=wdf";
inline constexpr std::string_view backup_type_code = "=bwd";

// Indexes (from 0) of our general lines.
inline constexpr size_t name_line = 0, header_line = 1, subheader_line = 2, first_footnote_line = 3,
                        tabs_line = 5, header_colour_line = 6, subheader_colour_line = 7, body_colour_line = 8,
                        footnote_colour_line = 9, palette_line = 10;
inline constexpr size_t footnotes = 2;
// The lines of a body entry, from 0.
inline constexpr size_t text_of_entry = 0, bullet_of_entry = 1, indent_of_entry = 2, colour_of_entry = 3,
                        note_of_entry = 4;
// Index of line `line` (from 0) of body entry k (from 0).
constexpr size_t entry_index(size_t k, size_t line) { return general_lines + entry_lines * k + line; }
}  // namespace word_file

// The palette entries of a chart's parts, 0 (A) to 15 (P).
struct ChartColours {
    uint16_t header = 0, subheader = 1, body = 2, footnote = 3;
};

struct ChartLine {
    std::vector<std::string> columns;  // the text cut at its TAB characters
    std::string bullet;
    uint16_t indent = 0;               // levels of two columns each
    uint16_t colour = 0;               // palette entry
};

// A chart as Show and Print use it; the body runs from entry 1 to the last
// entry with text (blank entries between stay as empty lines).
struct WordChart {
    std::string header, subheader;
    std::array<std::string, word_file::footnotes> footnotes;
    std::vector<uint16_t> tab_positions;  // columns from 1, ascending
    ChartColours colours;
    std::string palette;  // the palette file the chart is shown in; empty: the active one
    std::vector<ChartLine> body;
};

WordChart chart_from_lines(FormsContext& ctx, LineArray lines);

// The palette entry a line names by its letter (A to P, either case), or
// fallback when it names none.
uint16_t palette_entry_of(std::string_view text, uint16_t fallback);
// Tab positions as a line holds them: column numbers separated by blanks
// or commas; numbers out of order or outside 1 to 132 are left out.
std::vector<uint16_t> tab_positions_of(std::string_view text);
// One chart line laid out as text: the indent, the bullet and a blank,
// then each column at its tab position. A column whose position would
// leave no blank between it and the text so far (or one past the last
// position) follows after one blank, so two columns never run together.
// Without tab positions the columns stand at every 16th column.
std::string lay_out_line(const ChartLine& line, const std::vector<uint16_t>& tab_positions);

// The same line as the pieces that hold text, each where it starts in that
// layout (a column from 0): the bullet and each column, without the blanks
// around it. A picture places each piece on its own.
struct LinePiece {
    size_t column = 0;
    std::string text;
};
std::vector<LinePiece> lay_out_pieces(const ChartLine& line, const std::vector<uint16_t>& tab_positions);

// The file through the line-file operations: read_line_file of 375 lines,
// and the safe save with the backup as NAME.bwd. Results as theirs.
int read_word_chart(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines);
int write_word_chart(FormsContext& ctx, std::string_view name, uint16_t selector, LineArray lines);

}  // namespace vrx
