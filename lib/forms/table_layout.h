// The layout of a table field on the screen (where each column's heading
// and cells go) and the drawing and editing of its cells; shared by the
// table editor's files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/core/far_memory.h"
#include "lib/forms/form_page.h"

namespace vrx {

struct FormsContext;
struct FieldPlace;

struct TableColumn {
    uint8_t type = 0;
    bool shown = false;        // a column without a width is not shown
    bool reachable = false;    // "s", "y" and "f" columns take the cursor
    uint16_t width = 0;
    uint16_t cell_column = 0;  // screen column of the cells
    machine::FarPtr parameters;
};

struct TableLayout {
    TableParameters table{};
    std::vector<TableColumn> columns;  // column_count of them, at most 10
    uint16_t first_data_row = 0;
    uint16_t clear_first = 0, clear_last = 0;  // the columns a data row is cleared over
    int rows = 0;                               // rows shown: the window cut at the table's end
    size_t first_line = 0;                      // b, the table's first line
    machine::FarPtr empty_label;                // the cells' (empty) label

    int lines_per_record() const { return int(columns.size()); }
    int record_of_row(int row) const { return table.first_record + row; }
    size_t line_of(int record, int column) const {
        return first_line + size_t(record - 1) * columns.size() + size_t(column);
    }
    uint16_t screen_row(int row) const { return uint16_t(first_data_row + row); }
};

// Works out the columns and draws the headings (and the rule under them).
TableLayout lay_out_table(FormsContext& ctx, const FieldPlace& field, const TableParameters& table);

// Clears row (0-based within the window), draws its cells, and inverts it
// when its record is marked.
void draw_table_row(FormsContext& ctx, const TableLayout& layout, LineArray values, int row);

// One cell through its column's editor. Interactive, a column that the
// cursor passes over gives Right.
uint16_t edit_table_cell(FormsContext& ctx, const TableLayout& layout, LineArray values, int row, int column,
                         bool interactive);

}  // namespace vrx
