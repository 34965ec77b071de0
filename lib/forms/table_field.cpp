// The table field editor: the cursor moves over the cells of the window,
// F3 to F8 work on records, and the keys that leave the window say which
// record the next window (on this page or the next) continues with.
//
// The remembered cursor (TableState) is the hand-over between windows of
// one table: a window entered at the record where the last one left keeps
// the marks and the column; entered anywhere else, the marks are cleared.
#include "lib/forms/file_list.h"
#include "lib/forms/table_field.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lib/forms/forms_context.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/forms/table_layout.h"
#include "lib/screen/screen_changes.h"

namespace vrx {

namespace {

using machine::FarPtr;

enum class Start { first_row, last_row, after_operation };

// Function-key mask bits: bit 7 F2 ... bit 0 F9.
constexpr uint8_t mask_f2 = 0x80, mask_insert_delete = 0x60, mask_block = 0x1C, mask_f8 = 0x02;
constexpr uint16_t answer_yes = 1;

// Whether a window of rows records from first of the table at line b
// holds the cell the form is to start on.
bool shows_start_cell(const TableState& state, size_t b, int first, int rows) {
    return state.start_record != 0 && state.start_table_line == b && state.start_record >= first &&
           state.start_record < first + rows;
}

class TableRun {
public:
    TableRun(FormsContext& ctx, LineArray values, TableLayout& layout) : ctx_(ctx), values_(values), layout_(layout) {}

    uint16_t run(Start start) {
        enter(start);
        for (;;) {
            const int k = record();
            remember(k);
            show_fkey_mask();
            const uint8_t field_attr = ctx_.screen.scheme.attr_field;
            // A marked record's cells are edited in the colours of its inverted row.
            if (ctx_.tables.marked_row_colours) set_field_attribute(ctx_, inverted_attribute(field_attr));
            const uint16_t key = edit_table_cell(ctx_, layout_, values_, row_, col_, true);
            set_field_attribute(ctx_, field_attr);
            const bool passed_over = !column().reachable;
            // A cell passed over keeps the cursor going the way it came.
            const bool go_left = key == key::left || key == form_key::shift_tab || (passed_over && moving_left_);
            moving_left_ = false;
            if (go_left && (key == key::right || key == key::left || key == form_key::shift_tab)) {
                if (step_left()) moving_left_ = true;
                else if (!passed_over) error_buzz(ctx_);
                else if (!step_right()) return end(key::down, below(k));
                continue;
            }
            switch (key) {
            case key::right: case key::tab:
                if (!step_right()) {
                    if (!passed_over) error_buzz(ctx_);
                    else if (!step_back_to_reachable()) return end(key::down, below(k));
                }
                break;
            case key::up:
                if (row_ > 0) --row_;
                else return end(key, above(k));
                break;
            case key::page_down: return end(key, more_below() ? window_end() + 1 : window_end());
            case key::page_up: case key::esc: case key::f10: return end(key, more_above() ? first() - 1 : first());
            case key::home: return end(key, more_above() && first() == 1 ? 0 : first());
            case key::end: return end(key, more_below() && window_end() == total() ? total() + 1 : window_end());
            case form_key::f3: case key::f4:
                if (total() < ctx_.tables.min_rows_insert) {
                    error_buzz(ctx_);
                    break;
                }
                // F3 drops the table's last record: never one that holds text.
                if (key == form_key::f3 && holds_text(total())) {
                    show_error(ctx_, "No room to insert: the last row is not empty");
                    break;
                }
                if ((key == form_key::f3 ? insert_records : delete_records)(ctx_, 1, values_, layout_.first_line, k,
                                                                           total(), lines()) < 0)
                    return end(key::esc, k);
                after_operation();
                break;
            case key::f5: case key::f6:
                if (!block_operation(key == key::f6, k)) return end(key::esc, k);
                break;
            case key::f7:
                if (total() < ctx_.tables.min_rows_mark || !toggle_mark(ctx_, k)) {
                    error_buzz(ctx_);
                    break;
                }
                draw_table_row(ctx_, layout_, values_, row_);
                if (row_ + 1 < layout_.rows) ++row_;
                else if (k < total()) return end(key::enter, k + 1);
                break;
            case form_key::f8: pick_files(k); break;
            default:  // Down, Enter and any other key a cell ends with
                if (row_ + 1 < layout_.rows) ++row_;
                else return end(key, below(k));
            }
        }
    }

private:
    int total() const { return layout_.table.record_count; }
    int first() const { return layout_.table.first_record; }
    int window_end() const { return first() + layout_.rows - 1; }
    int lines() const { return layout_.lines_per_record(); }
    int columns() const { return int(layout_.columns.size()); }
    int record() const { return layout_.record_of_row(row_); }
    const TableColumn& column() const { return layout_.columns[size_t(col_)]; }
    bool holds_text(int k) const { return record_holds_text(ctx_, values_, layout_.first_line, k, lines()); }
    bool more_above() const { return ctx_.forms.more_above != 0; }
    bool more_below() const { return ctx_.forms.more_below != 0; }
    // The record the next window continues with after leaving by Down or Up.
    int below(int k) const { return more_below() ? k + 1 : k; }
    int above(int k) const { return more_above() ? k - 1 : k; }

    void enter(Start start) {
        TableState& state = ctx_.tables;
        const int rows = layout_.rows;
        row_ = start == Start::first_row ? 0
             : start == Start::last_row  ? rows - 1
                                         : std::clamp<int>(state.table_window_row, 0, rows - 1);
        const int k = record();
        if (k != state.table_current_record && count_marks(ctx_) != 0) {
            clear_marks(ctx_);
            draw_rows();
        }
        const bool first_column = start == Start::first_row ? k == 1 : k == total();
        // A column left there by a wider table is kept within this one.
        col_ = first_column ? 0 : std::min<int>(state.table_current_column, columns() - 1);
        if (start == Start::first_row && shows_start_cell(state, layout_.first_line, first(), layout_.rows)) {
            row_ = state.start_record - first();
            col_ = std::min<int>(state.start_column, columns() - 1);
            state.start_record = 0;
        }
    }

    void remember(int k) {
        TableState& state = ctx_.tables;
        move_field_pointer(layout_.screen_row(row_));
        state.table_current_column = uint16_t(col_);
        state.table_window_row = uint16_t(row_);
        state.table_current_record = uint16_t(k);
        state.current_row_marked = state.marked_row_colours = record_marked(ctx_, k) ? 1 : 0;
    }

    void show_fkey_mask() {
        FormState& forms = ctx_.forms;
        uint8_t mask = forms.page_fkey_mask;
        if (total() >= ctx_.tables.min_rows_insert) mask |= mask_insert_delete;
        if (total() >= ctx_.tables.min_rows_mark) mask |= mask_block;
        if (column().type == table_column_type::text && !forms.edit_in_place) mask |= mask_f2;
        if (column().type == table_column_type::file) mask |= forms.edit_in_place ? mask_f8 : mask_f2 | mask_f8;
        if (mask != forms.fkey_mask_shown) {
            draw_fkey_line(ctx_, mask);
            forms.fkey_mask_shown = mask;
        }
    }

    void move_field_pointer(uint16_t screen_row) {
        FormState& forms = ctx_.forms;
        const uint8_t attr = ctx_.screen.scheme.attr_panel;
        erase_field_pointer();
        for (uint16_t k = 0; k < 3; ++k)
            put_cell(ctx_, forms.field_pointer[k], screen_row, uint16_t(forms.field_pointer_col + k), attr);
        forms.field_pointer_row = screen_row;
    }

    void erase_field_pointer() {
        FormState& forms = ctx_.forms;
        if (forms.field_pointer_row != 0)
            put_text(ctx_, "   ", forms.field_pointer_row, forms.field_pointer_col, ctx_.screen.scheme.attr_panel);
        forms.field_pointer_row = 0;
    }

    bool step_right() {
        if (col_ + 1 < columns()) ++col_;
        else if (row_ + 1 < layout_.rows) ++row_, col_ = 0;
        else return false;
        return true;
    }
    bool step_left() {
        if (col_ > 0) --col_;
        else if (row_ > 0) --row_, col_ = columns() - 1;
        else return false;
        return true;
    }
    // At the window's last cell, a column that cannot take the cursor
    // hands it back to the nearest one before it that can.
    bool step_back_to_reachable() {
        while (step_left())
            if (column().reachable) return true;
        return false;
    }

    void draw_rows() {
        for (int r = 0; r < layout_.rows; ++r) draw_table_row(ctx_, layout_, values_, r);
    }

    void after_operation() {
        ctx_.forms.form_changed = 1;
        ctx_.tables.table_window_row = uint16_t(row_);
        ctx_.tables.table_current_record = uint16_t(record());
        draw_rows();
        enter(Start::after_operation);
    }

    // F5 (copy) and F6 (move); false when the operation failed.
    bool block_operation(bool move, int k) {
        const int block_first = first_mark(ctx_), block_size = count_marks(ctx_);
        const bool inside = k >= block_first && k < block_first + block_size;
        if (total() < ctx_.tables.min_rows_mark || block_size == 0 || (move && inside)) {
            error_buzz(ctx_);
            return true;
        }
        if (!move && !may_copy_over(k, block_size)) return true;
        if (copy_records(ctx_, move, values_, layout_.first_line, k, total(), lines()) < 0) return false;
        // The cursor follows the first moved record, but not above the window.
        if (move && block_first < k) row_ = std::max(0, row_ - block_size);
        after_operation();
        return true;
    }

    // A copy replaces the records from k on, as many as the block has (to
    // the table's end): records that hold text go only when the user says so.
    bool may_copy_over(int k, int block_size) {
        bool overwrites = false;
        for (int r = k; r < k + block_size && r <= total(); ++r) overwrites = overwrites || holds_text(r);
        if (!overwrites) return true;
        attention_beep(ctx_);
        return ask_yes_no(ctx_, "Copy over rows that are not empty?") == answer_yes;
    }

    // The texts of the file column's cells from the current record on.
    std::vector<std::string> column_cells(size_t first, size_t step, size_t count) const {
        std::vector<std::string> cells;
        for (size_t i = 0; i < count; ++i) {
            const FarPtr line = values_[first + i * step];
            cells.push_back(line.is_null() ? std::string() : ctx_.machine.memory.read_string(line, 256));
        }
        return cells;
    }

    // Names picked with F8 go into the cells from the current record on; a
    // cell that held another name keeps it unless the user says otherwise,
    // and then every cell is as it was.
    bool may_replace_names(const std::vector<std::string>& before, size_t first, size_t step, size_t stored) {
        const std::vector<std::string> after = column_cells(first, step, stored);
        bool replaces = false;
        for (size_t i = 0; i < stored; ++i) replaces = replaces || (!before[i].empty() && before[i] != after[i]);
        if (!replaces) return true;
        attention_beep(ctx_);
        if (ask_yes_no(ctx_, "Replace the names already in these rows?") == answer_yes) return true;
        for (size_t i = 0; i < stored; ++i) lines_set(ctx_, values_, first + i * step, before[i]);
        return false;
    }

    void pick_files(int k) {
        FormState& forms = ctx_.forms;
        if (column().type != table_column_type::file) return error_buzz(ctx_);
        std::string pattern;
        if (const auto* p = ctx_.machine.memory.ref<FileFieldParameters>(column().parameters);
            p && !column().parameters.is_null() && !p->file_type.get().is_null())
            pattern = ctx_.machine.memory.read_string(p->file_type.get(), 80);
        const size_t first = layout_.line_of(k, col_), step = size_t(lines()), maximum = size_t(total() - k + 1);
        const std::vector<std::string> before = column_cells(first, step, maximum);
        int stored = ctx_.seams.pick_files ? ctx_.seams.pick_files(ctx_, pattern, values_, first, step, maximum)
                                           : vrx::pick_files(ctx_, extension_pattern(pattern), values_, first, step, maximum);
        if (stored > 0 && !may_replace_names(before, first, step, size_t(stored))) stored = 0;
        if (stored > 0) {
            forms.form_changed = 1;
            draw_rows();
        }
    }

    uint16_t end(uint16_t key, int next_record) {
        ctx_.tables.table_current_record = uint16_t(std::max(0, next_record));
        if ((next_record < 1 || next_record > total()) && count_marks(ctx_) != 0) {
            clear_marks(ctx_);
            draw_rows();
        }
        ctx_.tables.marked_row_colours = 0;
        erase_field_pointer();
        return key;
    }

    FormsContext& ctx_;
    LineArray values_;
    TableLayout& layout_;
    int row_ = 0, col_ = 0;
    bool moving_left_ = false;  // the cursor came to this cell by Left or Shift-Tab
};

}  // namespace

int field_showing_start_cell(FormsContext& ctx, const FormPage& page) {
    for (int i = 0; i < std::min<int>(page.field_count, form_page_fields); ++i) {
        const TableParameters* table = ctx.machine.memory.ref<TableParameters>(page.field_parameters[i].get());
        if (page.field_type[i] != field_type::table || !table || page.field_parameters[i].get().is_null()) continue;
        const int rows = std::min<int>(table->rows_shown, table->record_count - table->first_record + 1);
        if (shows_start_cell(ctx.tables, size_t(uint16_t(page.field_line[i])), table->first_record, rows)) return i;
    }
    return -1;
}

uint16_t table_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive, uint16_t entry) {
    const TableParameters* parameters = ctx.machine.memory.ref<TableParameters>(field.parameters);
    if (!parameters || field.parameters.is_null()) return 0;
    const TableParameters table = *parameters;  // cells may load other entries over the overlay area
    const FarPtr empty_label = dup_string(ctx, "");
    if (empty_label.is_null()) return interactive ? key::esc : 0;
    TableLayout layout = lay_out_table(ctx, field, table);
    layout.empty_label = empty_label;
    for (int r = 0; r < layout.rows; ++r) draw_table_row(ctx, layout, values, r);
    uint16_t key = 0;
    if (interactive) {
        const bool reachable = std::any_of(layout.columns.begin(), layout.columns.end(),
                                           [](const TableColumn& c) { return c.reachable; });
        // A window without rows or cells to edit is passed over like a display-only field.
        key = layout.rows == 0 || !reachable ? 0 : TableRun(ctx, values, layout).run(entry & 1 ? Start::last_row
                                                                                                : Start::first_row);
    }
    ctx.machine.heap.free(empty_label);
    return key;
}


}  // namespace vrx
