// Where a table field's columns go, and their headings and cells drawn.
//
// Positions computed, columns "s" of visible width 6 with the heading
// "Name" and "y" of width 3 with the heading "Size", from column 5: the
// first cell is max(4, 6) + 1 = 7 wide, its cells at 5 + (7 - 6) / 2 = 5,
// its heading at 5 + (7 - 4) / 2 = 6; the next start is 5 + 7 + 1 = 13,
// the second cell 5 wide, cells at 13 + (5 - 3) / 2 = 14, heading at 13.
#include "lib/forms/table_layout.h"

#include <algorithm>

#include "lib/forms/forms_context.h"
#include "lib/forms/form_fields.h"
#include "lib/screen/screen.h"
#include "lib/forms/table_field.h"

namespace vrx {

namespace {

using machine::FarPtr;

constexpr uint16_t last_inner_column = 79;

std::string read_text(FormsContext& ctx, FarPtr p, size_t limit) {
    return p.is_null() ? std::string() : ctx.machine.memory.read_string(p, limit);
}

// The width of a column's cells by its type; 0 for a column not shown.
uint16_t column_width(FormsContext& ctx, uint8_t type, FarPtr parameters, size_t heading_length) {
    auto& memory = ctx.machine.memory;
    switch (type) {
    case table_column_type::text:
        if (const auto* p = memory.ref<StringFieldParameters>(parameters); p && !parameters.is_null())
            return p->visible_width;
        return 0;
    case table_column_type::cycle:
        if (const auto* p = memory.ref<CycleFieldParameters>(parameters); p && !parameters.is_null()) return p->width;
        return 0;
    case table_column_type::file: return 8;
    case table_column_type::heading: return uint16_t(heading_length);
    default: return 0;
    }
}

}  // namespace

TableLayout lay_out_table(FormsContext& ctx, const FieldPlace& field, const TableParameters& table) {
    const TableState& state = ctx.tables;
    TableLayout layout;
    layout.table = table;
    layout.first_line = field.line;
    const int count = std::min<int>(table.column_count, table_columns);
    const bool given = table.cell_column[0] != 0;
    uint16_t start = field.column;
    uint16_t first_cell = 0;
    for (int i = 0; i < count; ++i) {
        TableColumn column;
        column.type = table.column_type[i];
        column.parameters = table.column_parameters[i].get();
        const std::string heading = read_text(ctx, table.heading[i].get(), 80);
        column.width = column_width(ctx, column.type, column.parameters, heading.size());
        column.shown = column.width != 0;
        const uint16_t cell = uint16_t(std::max<size_t>(heading.size(), column.width) + 1);
        column.cell_column = given ? table.cell_column[i] : uint16_t(start + (cell - column.width) / 2);
        // The page's frame is column 80: a column that would reach it is left out.
        if (column.cell_column + column.width > last_inner_column + 1 || start + cell > last_inner_column + 1)
            column.shown = false;
        column.reachable = column.shown && column.type != table_column_type::heading;
        if (column.shown) {
            if (first_cell == 0) first_cell = column.cell_column;
            const uint16_t heading_column =
                state.heading_align_cells ? column.cell_column : uint16_t(start + (cell - heading.size()) / 2);
            if (!heading.empty() && uint8_t(heading[0]) != 0xFF)
                put_text(ctx, heading, field.row, heading_column, page_colour(ctx, table.heading_colour[i]));
            if (state.heading_rule_char)
                for (uint16_t k = 0; k + 1 < cell; ++k)
                    put_cell(ctx, state.heading_rule_char, uint16_t(field.row + 1), uint16_t(start + k),
                             page_colour(ctx, table.heading_colour[i]));
            start = given ? (i + 1 < count ? table.cell_column[i + 1] : uint16_t(start + cell + 1))
                          : uint16_t(start + cell + 1);
        }
        layout.columns.push_back(column);
    }
    layout.first_data_row = uint16_t(field.row + (state.heading_rule_char ? 2 : 1));
    layout.clear_first = uint16_t(std::max<int>(1, (first_cell ? first_cell : field.column) - 1));
    layout.clear_last = uint16_t(std::clamp<int>(start - 2, layout.clear_first, last_inner_column));
    const int in_table = int(table.record_count) - int(table.first_record) + 1;
    layout.rows = std::max(0, std::min<int>(table.rows_shown, in_table));
    return layout;
}

void draw_table_row(FormsContext& ctx, const TableLayout& layout, LineArray values, int row) {
    const uint16_t screen_row = layout.screen_row(row);
    for (uint16_t c = layout.clear_first; c <= layout.clear_last; ++c)
        put_cell(ctx, ' ', screen_row, c, ctx.screen.scheme.attr_panel);
    for (int i = 0; i < int(layout.columns.size()); ++i)
        if (layout.columns[size_t(i)].shown) edit_table_cell(ctx, layout, values, row, i, false);
    if (record_marked(ctx, layout.record_of_row(row))) invert_span(ctx, screen_row, layout.clear_first, layout.clear_last);
}

}  // namespace vrx
