// The graph pages: the general page with its text fields and the series
// table, then the data pages, each a window of the same 60-record table,
// so that rows can be inserted, deleted, copied and moved over the whole
// table. Numbers (the scale, the values) take the number fields' check.
#include "overlays/sources/graphs_pages.h"

#include <string>

#include "platform/graph_file.h"
#include "overlays/sources/form_page_entry.h"

namespace vrx::overlay {

namespace {

constexpr uint8_t label_colour = 15, heading_colour = 14, title_colour = 11;
constexpr int page_count = 1 + graphs_table_pages;
// Every text and number holds a whole line of the file, so that nothing a
// file holds is cut short by its field.
constexpr uint8_t text_width = 56, line_room = uint8_t(graph_file::line_room);
constexpr uint8_t number_width = 12, cell_width = 5, label_width = 10;
constexpr char text_check = 's', letter_check = 'c', number_check = 'd';

TextField text_field(uint8_t width = text_width) { return TextField{width, line_room, text_check, "", {}}; }
TextField number_field(uint8_t width = number_width) { return TextField{width, line_room, number_check, "", {}}; }
TextField letter_field() { return TextField{1, 1, letter_check, "", {}}; }

TableColumn column(std::string heading, TextField field) {
    TableColumn c;
    c.type = 's';
    c.heading = std::move(heading);
    c.heading_colour = heading_colour;
    c.text = std::move(field);
    return c;
}

// Lines 17 to 32: a name and a palette entry for each series.
TableDescription series_table() {
    TableDescription t;
    t.records = uint8_t(graph_file::series);
    t.rows = uint8_t(graph_file::series);
    t.columns = {column("Series name (1 to 8)", text_field(40)), column("Color", letter_field())};
    return t;
}

TableDescription data_window(int data_page) {
    TableDescription t;
    t.records = uint8_t(graph_file::rows);
    t.first_record = uint8_t(1 + (data_page - 1) * graphs_rows_per_page);
    t.rows = uint8_t(graphs_rows_per_page);
    t.columns = {column("Label", text_field(label_width))};
    for (size_t s = 1; s <= graph_file::series; ++s) t.columns.push_back(column(std::to_string(s), number_field(cell_width)));
    return t;
}

std::string page_title(int page) {
    return "Graph page " + std::to_string(page) + " of " + std::to_string(page_count);
}

int16_t line(size_t index) { return int16_t(index); }

FormPageBuilder general_page() {
    using namespace graph_file;
    FormPageBuilder b;
    b.links(0, 2).titles("Graph", title_colour, page_title(1), title_colour);
    b.text(4, 4, "Title:          ", label_colour, line(title_line), text_field());
    b.text(5, 4, "Subtitle:       ", label_colour, line(subtitle_line), text_field());
    b.text(6, 4, "Footnote:       ", label_colour, line(footnote_line), text_field());
    b.text(7, 4, "Chart type:     ", label_colour, line(chart_type_line), letter_field());
    b.heading(7, 24, "V, H or S bars (S stacked), L lines, A areas, P pie", heading_colour);
    b.text(8, 4, "Labels' axis:   ", label_colour, line(category_title_line), text_field());
    b.text(9, 4, "Values' axis:   ", label_colour, line(value_title_line), text_field());
    b.text(10, 4, "Scale from:     ", label_colour, line(scale_from_line), number_field());
    b.text(10, 34, "to: ", label_colour, line(scale_to_line), number_field());
    b.text(10, 52, "step: ", label_colour, line(scale_step_line), number_field());
    b.text(11, 4, "Legend:         ", label_colour, line(legend_line), letter_field());
    b.heading(11, 24, "R right, B bottom, T top, N none", heading_colour);
    b.file(12, 4, "Palette:        ", label_colour, line(palette_line), "=pal");
    b.table(13, 6, label_colour, line(first_series_line), series_table());
    return b;
}

FormPageBuilder data_page(int data_page) {
    FormPageBuilder b;
    const int page = 1 + data_page;
    const int first = 1 + (data_page - 1) * graphs_rows_per_page;
    b.links(int16_t(page - 1), int16_t(page == page_count ? 0 : page + 1))
        .titles("Graph", title_colour, page_title(page), title_colour);
    b.table(4, 6, label_colour, line(graph_file::general_lines), data_window(data_page));
    b.heading(21, 4,
              "Rows " + std::to_string(first) + " to " + std::to_string(first + graphs_rows_per_page - 1) +
                  ", values of series 1 to 8 (empty: no value)   File: %s",
              heading_colour, 0);
    return b;
}

}  // namespace

std::vector<FormPageBuilder> graphs_pages() {
    std::vector<FormPageBuilder> pages{general_page()};
    for (int p = 1; p <= graphs_table_pages; ++p) pages.push_back(data_page(p));
    return pages;
}

std::vector<EntryDescription> graphs_page_entries() { return form_page_entries(graphs_page_base + 1, graphs_pages()); }

}  // namespace vrx::overlay
