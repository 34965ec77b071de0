// Print: the chart as text on the setup's printer, each line set in by
// seven blanks as the system's other printouts are, a form feed at the end.
#include <string>

#include "lib/core/context.h"
#include "lib/output/printing.h"
#include "lib/screen/screen.h"
#include "lib/words/word_chart.h"
#include "overlays/routines/words_program.h"

namespace vrx {

namespace {

const std::string indent(7, ' ');

void add_line(std::string& text, const std::string& line) {
    if (!line.empty()) text += indent + line;
    text += '\n';
}

}  // namespace

std::string word_chart_text(const WordChart& chart) {
    std::string text = "\n\n\n";
    add_line(text, chart.header);
    add_line(text, chart.subheader);
    text += '\n';
    for (const ChartLine& line : chart.body) add_line(text, lay_out_line(line, chart.tab_positions));
    text += '\n';
    for (const std::string& footnote : chart.footnotes)
        if (!footnote.empty()) add_line(text, footnote);
    return text;
}

int print_word_chart(Context& ctx, const WordChart& chart) {
    if (confirm_printing(ctx) != 1) return 0;
    const std::string text = word_chart_text(chart) + "\f";
    print_lines(ctx, text);
    end_printing(ctx);
    clear_row(ctx, ctx.screen.scheme.message_row);
    return ctx.output.output_abort ? 0 : 1;
}

}  // namespace vrx
