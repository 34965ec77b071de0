// The word chart's picture: Show's rows and columns as page units.
#include "lib/words/word_picture.h"

#include <algorithm>

namespace vrx {

namespace {

// Show's screen: the header and subheader centred on rows 2 and 4, the
// body from row 6 in column 2, fifteen lines of it, the footnotes two rows
// below its end; a text keeps the 78 columns inside the margins.
constexpr int columns = 80, screen_rows = 25, shown_body_rows = 15;
constexpr int header_row = 2, subheader_row = 4, first_body_row = 6, margin_column = 1;
constexpr size_t text_room = 78;
constexpr int cell_width = WordPicture::width / columns;
// A capital of 136 units in a row of 240: a sans serif face's characters
// are then a column wide on the average, so that a text centred on its
// columns' middle starts about where Show starts it. The header and the
// subheader are larger, as far as they fit the width, reckoned with wide
// characters.
constexpr double body_height_of_row = 136.0 / 240, title_scale = 1.5;
constexpr double character_width = 0.85;  // a wide character's width as a share of a capital's height

struct Grid {
    double row_height = 0;
    int16_t body_height = 0;
    // The baseline of a text of that height in the row (from 1, the top).
    int16_t y_of(int row, double height) const {
        return int16_t(WordPicture::height - (row - 0.5) * row_height - height / 2);
    }
};

std::string fitted(const std::string& text) { return text.substr(0, std::min(text.size(), text_room)); }

void add_title(WordPicture& picture, const Grid& grid, const std::string& text, int row, uint16_t colour) {
    const std::string shown = fitted(text);
    if (shown.find_first_not_of(' ') == std::string::npos) return;
    const double widest = double(text_room) * cell_width / (character_width * double(shown.size()));
    const double height = std::min(grid.body_height * title_scale, widest);
    picture.texts.push_back(
        WordPictureText{WordPicture::width / 2, grid.y_of(row, height), int16_t(height), colour, shown});
}

// A piece of text at its column from 0 of a line drawn from column 2.
void add_piece(WordPicture& picture, const Grid& grid, const LinePiece& piece, int row, uint16_t colour) {
    if (piece.column >= text_room) return;
    const std::string shown = piece.text.substr(0, text_room - piece.column);
    const double middle = (margin_column + double(piece.column) + double(shown.size()) / 2) * cell_width;
    picture.texts.push_back(
        WordPictureText{int16_t(middle), grid.y_of(row, grid.body_height), grid.body_height, colour, shown});
}

}  // namespace

WordPicture word_chart_picture(const WordChart& chart) {
    const int body_rows = std::max(int(chart.body.size()), shown_body_rows);
    const int rows = screen_rows - shown_body_rows + body_rows;
    Grid grid;
    grid.row_height = double(WordPicture::height) / rows;
    grid.body_height = int16_t(std::min(grid.row_height * body_height_of_row,
                                        double(WordPicture::height) / screen_rows * body_height_of_row));
    WordPicture picture;
    add_title(picture, grid, chart.header, header_row, chart.colours.header);
    add_title(picture, grid, chart.subheader, subheader_row, chart.colours.subheader);
    for (size_t k = 0; k < chart.body.size(); ++k)
        for (const LinePiece& piece : lay_out_pieces(chart.body[k], chart.tab_positions))
            add_piece(picture, grid, piece, first_body_row + int(k), chart.body[k].colour);
    const int first_footnote_row = first_body_row + body_rows + 1;
    for (size_t k = 0; k < chart.footnotes.size(); ++k)
        for (const LinePiece& piece : lay_out_pieces(ChartLine{{chart.footnotes[k]}, "", 0, 0}, {}))
            add_piece(picture, grid, piece, first_footnote_row + int(k), chart.colours.footnote);
    return picture;
}

}  // namespace vrx
