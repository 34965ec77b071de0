// Print: the chart as text on the setup's printer, each line set in by
// seven blanks as the system's other printouts are and kept within the
// paper's width, in the printouts' pages: each page starts with the
// chart's header and subheader, and a form feed ends the printout.
#include <string>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/output/printing.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"

namespace vrx {

namespace {

constexpr size_t indent_columns = 7;
const std::string indent(indent_columns, ' ');
constexpr size_t text_room = printer_columns - indent_columns;

void trim_right(std::string_view& text) {
    const size_t end = text.find_last_not_of(' ');
    text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

void trim_left(std::string_view& text) {
    const size_t start = text.find_first_not_of(' ');
    text = start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// A text as printed lines of at most text_room characters. A line too
// long for the paper breaks at its last blank that fits, or where the
// paper ends when it has none behind its own text (past the first hang
// columns, its indent and bullet); the lines after the first are set in by
// hang.
void add_wrapped(std::vector<std::string>& lines, std::string_view text, size_t hang) {
    if (text.empty()) {
        lines.emplace_back();
        return;
    }
    std::string lead;
    while (!text.empty()) {
        const size_t room = text_room - lead.size();
        if (text.size() <= room) {
            lines.push_back(indent + lead + std::string(text));
            return;
        }
        // The last blank that fits behind some text of the line's own, past
        // its indent and bullet; none: the line is cut where the paper ends.
        const size_t earliest = lead.empty() ? hang : 0;
        size_t cut = text.rfind(' ', room);
        const size_t before = cut == std::string_view::npos || cut == 0 ? cut : text.find_last_not_of(' ', cut - 1);
        if (cut == std::string_view::npos || cut <= earliest || before == std::string_view::npos || before < earliest)
            cut = room;
        std::string_view piece = text.substr(0, cut);
        trim_right(piece);
        lines.push_back(indent + lead + std::string(piece));
        text.remove_prefix(cut);
        trim_left(text);
        lead.assign(hang, ' ');
    }
}

size_t hang_of(const ChartLine& line) {
    return size_t(line.indent) * 2 + (line.bullet.empty() ? 0 : line.bullet.size() + 1);
}

std::string page_heading(const WordChart& chart) {
    std::vector<std::string> lines;
    add_wrapped(lines, chart.header, 0);
    add_wrapped(lines, chart.subheader, 0);
    std::string heading = "\n\n\n";
    for (const std::string& line : lines) heading += line + "\n";
    return heading + "\n";
}

std::vector<std::string> chart_lines(const WordChart& chart) {
    std::vector<std::string> lines;
    for (const ChartLine& line : chart.body) add_wrapped(lines, lay_out_line(line, chart.tab_positions), hang_of(line));
    lines.emplace_back();
    for (const std::string& footnote : chart.footnotes)
        if (!footnote.empty()) add_wrapped(lines, footnote, 0);
    return lines;
}

}  // namespace

int print_word_chart(Context& ctx, const WordChart& chart) {
    return print_paged(ctx, page_heading(chart), chart_lines(chart));
}

}  // namespace vrx
