// The shell-wide state of table fields: where the cursor was last, the
// thresholds for the record keys and the look of the headings. The row
// marks themselves live with the forms (FormState::row_marks).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vrx {

struct TableState {
    // Kept between calls and pages, so that the next window of the same
    // table continues where the cursor left the last one.
    uint16_t table_current_record = 0;  // 1-based; 0 none yet
    uint16_t table_current_column = 0;  // 0-based column of the table
    uint16_t table_window_row = 0;      // 0-based row within the window
    uint16_t current_row_marked = 0;    // the current record's mark, for the programs
    uint16_t marked_row_colours = 0;    // set while a marked record's cell is edited
    uint16_t min_rows_insert = 3;       // fewest records for F3 and F4
    uint16_t min_rows_mark = 3;         // fewest records for F5, F6 and F7
    uint8_t heading_rule_char = 0;      // not 0: a rule of it under the headings
    uint16_t heading_align_cells = 0;   // headings start at their cells instead of centred
    // The cell a form starts on instead of its first field (record 0:
    // none), while run_form_pages_at runs: record (1-based) and column of
    // the table whose first line is start_table_line.
    uint16_t start_record = 0, start_column = 0;
    size_t start_table_line = 0;
};

}  // namespace vrx
