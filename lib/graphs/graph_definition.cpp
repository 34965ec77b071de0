// A graph definition from its lines and back.
#include "lib/graphs/graph_definition.h"

namespace vrx {

namespace gf = graph_file;

namespace {

// Turns the line texts of a graph file into a GraphDefinition and back by pure functions. Reading
// picks each part from its line, takes letters in either case and puts a default where a letter is
// not known, and it keeps a copy of all the lines. Writing starts from that copy and goes through
// LineWriter, which reads a number or letter line again and replaces it only when it means
// something else than the definition does. Both ways must therefore use the same letters and the
// same fallbacks, or unchanged lines would be rewritten.
constexpr std::string_view chart_letters = "VHSLAP";  // in the order of ChartType
// The position of a letter is the enum's value, so a new place needs its letter at the same
// position.
constexpr std::string_view legend_letters = "RBTN";   // in the order of LegendPlace

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The first letter that is not a blank, in upper case; 0 for none.
char first_letter(std::string_view text) {
    const size_t at = text.find_first_not_of(' ');
    return at == std::string_view::npos ? 0 : upper(text[at]);
}

// The position of the line's letter among letters, or fallback.
size_t letter_choice(std::string_view text, std::string_view letters, size_t fallback) {
    // " p" gives P, position 5 of the chart letters and so a pie; "x" is not among them and gives
    // the fallback.
    const char c = first_letter(text);
    const size_t at = c == 0 ? std::string_view::npos : letters.find(c);
    return at == std::string_view::npos ? fallback : at;
}

// Only the first letter counts, and A to P give 0 to 15: "k" is 10, while "Z" or an empty text
// gives the fallback.
uint16_t palette_entry(std::string_view text, uint16_t fallback) {
    const char c = first_letter(text);
    return c >= 'A' && c <= 'P' ? uint16_t(c - 'A') : fallback;
}

// An empty text and one that is not a number both come out as none; lines_not_numbers tells the
// two apart.
std::optional<double> number_of(std::string_view text) {
    const gf::NumberText n = gf::read_number(text);
    if (n.kind == gf::NumberKind::number) return n.value;
    return std::nullopt;
}

// Any text counts, even one that is not a number, but a palette letter alone does not. The indexes
// are not checked here, so the caller must pass the full count of lines.
bool series_in_use(std::span<const std::string> lines, size_t s) {
    if (!lines[gf::series_name_index(s)].empty()) return true;
    for (size_t r = 0; r < gf::rows; ++r)
        if (!lines[gf::value_index(r, s)].empty()) return true;
    return false;
}

bool row_in_use(std::span<const std::string> lines, size_t r) {
    for (size_t k = 0; k < gf::row_lines; ++k)
        if (!lines[gf::label_index(r) + k].empty()) return true;
    return false;
}

// Writes the lines of a definition: each over the text there when that
// text does not already read as the same.
class LineWriter {
public:
    explicit LineWriter(std::vector<std::string>& lines) : lines_(lines) {}

    void text(size_t line, const std::string& value) { lines_[line] = value; }
    void number(size_t line, const std::optional<double>& value) {
        // None equals none, so "n/a" stays where the cell has no value, and "12.50" stays for
        // 12.5. A value that has become none empties the line.
        if (number_of(lines_[line]) == value) return;
        lines_[line] = value ? gf::number_text(*value) : std::string();
    }
    void letter(size_t line, std::string_view letters, size_t fallback, size_t choice) {
        // An unknown letter reads as the fallback, so it stays as long as the choice is the
        // fallback. The choice indexes letters unchecked and must lie within them.
        if (letter_choice(lines_[line], letters, fallback) == choice) return;
        lines_[line] = std::string(1, letters[choice]);
    }
    void colour(size_t line, uint16_t fallback, uint16_t entry) {
        // The entry must be 0 to 15; a letter past P would read back as the fallback.
        if (palette_entry(lines_[line], fallback) == entry) return;
        lines_[line] = std::string(1, char('A' + entry));
    }

private:
    std::vector<std::string>& lines_;
};

}  // namespace

// The remainder keeps the result within E to P: series 0 gives 4, 11 gives 15, and 12 starts again
// at 4.
uint16_t default_series_colour(size_t s) { return uint16_t(4 + s % 12); }

// Indexed by palette entry: the first series has entry 4 by default and so takes colour 12.
std::array<uint16_t, 16> chart_colours_without_palette() {
    // Title, subtitle, axes, footnote; then the bright colours before the
    // dark ones, none of them the black page.
    return {15, 14, 7, 7, 12, 10, 9, 14, 11, 13, 6, 2, 3, 5, 4, 1};
}

char chart_type_letter(ChartType type) { return chart_letters[size_t(type)]; }
char legend_letter(LegendPlace place) { return legend_letters[size_t(place)]; }

GraphDefinition graph_from_lines(std::span<const std::string> lines) {
    GraphDefinition g;
    // Every index below relies on this count.
    if (lines.size() != gf::lines) return g;
    g.lines.assign(lines.begin(), lines.end());
    g.title = lines[gf::title_line];
    g.subtitle = lines[gf::subtitle_line];
    g.footnote = lines[gf::footnote_line];
    g.type = ChartType(letter_choice(lines[gf::chart_type_line], chart_letters, 0));
    g.category_title = lines[gf::category_title_line];
    g.value_title = lines[gf::value_title_line];
    g.scale = {number_of(lines[gf::scale_from_line]), number_of(lines[gf::scale_to_line]),
               number_of(lines[gf::scale_step_line])};
    g.legend = LegendPlace(letter_choice(lines[gf::legend_line], legend_letters, 0));
    g.palette = lines[gf::palette_line];
    const GraphColours defaults;
    g.colours.title = palette_entry(lines[gf::title_colour_line], defaults.title);
    g.colours.subtitle = palette_entry(lines[gf::subtitle_colour_line], defaults.subtitle);
    g.colours.footnote = palette_entry(lines[gf::footnote_colour_line], defaults.footnote);
    g.colours.axes = palette_entry(lines[gf::axes_colour_line], defaults.axes);
    size_t series = 0, rows = 0;
    for (size_t s = 0; s < gf::series; ++s)
        if (series_in_use(lines, s)) series = s + 1;
    for (size_t r = 0; r < gf::rows; ++r)
        if (row_in_use(lines, r)) rows = r + 1;
    for (size_t s = 0; s < series; ++s)
        g.series.push_back({lines[gf::series_name_index(s)],
                            palette_entry(lines[gf::series_colour_index(s)], default_series_colour(s))});
    for (size_t r = 0; r < rows; ++r) {
        GraphRow row;
        row.label = lines[gf::label_index(r)];
        // Cells past the last series in use are all empty, so their values can stay none.
        for (size_t s = 0; s < series; ++s) row.values[s] = number_of(lines[gf::value_index(r, s)]);
        g.rows.push_back(std::move(row));
    }
    return g;
}

std::vector<std::string> lines_from_graph(const GraphDefinition& g) {
    std::vector<std::string> lines =
        g.lines.size() == gf::lines ? g.lines : std::vector<std::string>(gf::lines);
    LineWriter w(lines);
    w.text(gf::title_line, g.title);
    w.text(gf::subtitle_line, g.subtitle);
    w.text(gf::footnote_line, g.footnote);
    w.letter(gf::chart_type_line, chart_letters, 0, size_t(g.type));
    w.text(gf::category_title_line, g.category_title);
    w.text(gf::value_title_line, g.value_title);
    w.number(gf::scale_from_line, g.scale.from);
    w.number(gf::scale_to_line, g.scale.to);
    w.number(gf::scale_step_line, g.scale.step);
    w.letter(gf::legend_line, legend_letters, 0, size_t(g.legend));
    w.text(gf::palette_line, g.palette);
    const GraphColours defaults;
    w.colour(gf::title_colour_line, defaults.title, g.colours.title);
    w.colour(gf::subtitle_colour_line, defaults.subtitle, g.colours.subtitle);
    w.colour(gf::footnote_colour_line, defaults.footnote, g.colours.footnote);
    w.colour(gf::axes_colour_line, defaults.axes, g.colours.axes);
    // A series not in use has no name; its palette entry, which means
    // nothing without it, stays as it is.
    for (size_t s = 0; s < gf::series; ++s) {
        // Without this a series taken out of the definition would come back by its old name at the
        // next reading.
        if (s >= g.series.size()) {
            w.text(gf::series_name_index(s), {});
            continue;
        }
        w.text(gf::series_name_index(s), g.series[s].name);
        // The fallback depends on the position: the second series with entry 5 leaves an empty
        // line empty, with entry 9 it writes J.
        w.colour(gf::series_colour_index(s), default_series_colour(s), g.series[s].colour);
    }
    for (size_t r = 0; r < gf::rows; ++r) {
        const GraphRow none;
        // Past the last row an empty one is written, which clears the labels and numbers of rows
        // that were dropped.
        const GraphRow& row = r < g.rows.size() ? g.rows[r] : none;
        w.text(gf::label_index(r), row.label);
        for (size_t s = 0; s < gf::series; ++s)
            w.number(gf::value_index(r, s), s < g.series.size() ? row.values[s] : std::nullopt);
    }
    return lines;
}

std::vector<size_t> lines_not_numbers(std::span<const std::string> lines) {
    std::vector<size_t> found;
    if (lines.size() != gf::lines) return found;
    auto look = [&](size_t line) {
        if (gf::read_number(lines[line]).kind == gf::NumberKind::not_a_number) found.push_back(line);
    };
    // The scale comes first, then the cells row by row; graph_lines_problem reports the first
    // index found.
    for (size_t line : {gf::scale_from_line, gf::scale_to_line, gf::scale_step_line}) look(line);
    for (size_t r = 0; r < gf::rows; ++r)
        for (size_t s = 0; s < gf::series; ++s) look(gf::value_index(r, s));
    return found;
}

}  // namespace vrx
