// Table fields of form pages: a window of a table of records, edited cell
// by cell, with record insertion and deletion and a marked block of
// records that can be copied or moved.
//
// Record k (1-based) of a table whose first line is b, with c lines per
// record, holds lines b + (k - 1) * c to b + k * c - 1; column i edits
// line b + (k - 1) * c + i.
#pragma once

#include <cstdint>

#include "lib/core/far_memory.h"

namespace vrx {

struct FormsContext;
struct FieldPlace;
struct FormPage;

// The editor of "t" fields, as the page runner calls it: field.line is b,
// field.parameters a TableParameters record; entry 0 starts on the first
// row shown, 1 on the last. With interactive false it only draws, giving 0.
uint16_t table_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive, uint16_t entry);

// The field of the page whose table window shows the cell the form is to
// start on (TableState::start_record), or -1.
int field_showing_start_cell(FormsContext& ctx, const FormPage& page);

// The row marks: one block of consecutive records (slot k for record k).
int count_marks(FormsContext& ctx);
int first_mark(FormsContext& ctx);  // 0 when none is marked
bool record_marked(FormsContext& ctx, int record);
// F7 on a record: an unmarked record is marked next to the block (or as
// the first mark); a marked one is unmarked only at an end of the block.
// False when refused.
bool toggle_mark(FormsContext& ctx, int record);

// Marks follow their records through the record operations.
void move_mark(FormsContext& ctx, int from, int to);
void set_record_mark(FormsContext& ctx, int record, bool marked);

// Whether record k (1-based) has a line that is not empty.
bool record_holds_text(FormsContext& ctx, LineArray values, size_t b, int record, int c);

// The record operations; each gives 0, or -1 when the arguments are out
// of range or memory runs out (then nothing has changed).
// n empty records at position; the last n records are dropped.
int insert_records(FormsContext& ctx, int n, LineArray values, size_t b, int position, int total, int c);
// n records from position removed; n empty records added at the end.
int delete_records(FormsContext& ctx, int n, LineArray values, size_t b, int position, int total, int c);
// The marked block copied over the records from position on (cut to fit),
// or moved to lie before position; the marks are cleared afterwards.
int copy_records(FormsContext& ctx, bool move, LineArray values, size_t b, int position, int total, int c);

}  // namespace vrx
