// Forms: chains of full-screen pages of labelled fields, each field showing
// and changing one line of a line array. The pages are entries of an
// overlay file (FormPage, form_page.h) fetched by number.
//
// Line 0 of the values holds the edited file's name; line 1 also selects
// value-dependent page links: link k of the ten when line 1 holds k + 1
// (link 0 also when it holds 0 or no number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/core/far_memory.h"
#include "platform/memory.h"

namespace vrx {

struct FormsContext;

// Runs the chain from page base + first offset. Gives 27 (ESC, also when a
// page cannot be loaded), 0x4400 (F10) or the key with which a -2 link
// ended the form.
uint16_t run_form_pages(FormsContext& ctx, std::string_view overlay_file, uint16_t page_base, int16_t first_offset,
                        LineArray values);

// A cell of a table: record (1-based) and column (0-based) of the table
// whose first line is table_line.
struct TableCell {
    size_t table_line = 0;
    int record = 0;
    int column = 0;
};

// run_form_pages with the cursor starting on a table cell, as when a
// program's check sends the user back to what it found wrong: on the
// first page from first_offset on (by the next links) with a window of
// that table showing the record; as run_form_pages does when none does
// (or the record is 0).
uint16_t run_form_pages_at(FormsContext& ctx, std::string_view overlay_file, uint16_t page_base, int16_t first_offset,
                           LineArray values, const TableCell& cell);

// One page. entry 0: draw, start at the first editable field; 1: draw,
// start at the last; 2 and 3: no drawing, first (2) or last (3).
uint16_t run_form_page(FormsContext& ctx, machine::FarPtr page, LineArray values, uint16_t entry);

// The value link of a page: link k when line 1 starts with k + 1.
int16_t value_link(FormsContext& ctx, machine::FarPtr page, LineArray values);

// Empties the row marks of table fields.
void clear_marks(FormsContext& ctx);

}  // namespace vrx
