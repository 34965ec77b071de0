// The cells of a table field, each through its column's editor: text and
// cycling columns with the form's own field editors, file columns as a
// plain text field, display columns as their format with the line.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/forms_context.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/form_fields.h"
#include "lib/screen/screen.h"
#include "lib/forms/table_layout.h"

namespace vrx {

namespace {

using machine::FarPtr;

constexpr uint16_t file_cell_width = 8, file_cell_maximum = 78;

// A display column's format, with the line for its one %s.
std::string format_cell(std::string_view format, std::string_view value) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char c = format[++i];
            if (c == 's') out += value;
            else if (c == '%') out += '%';
            continue;
        }
        out += format[i];
    }
    return out;
}

// A column without parameters or without a format is drawn as an empty text, even when its line
// holds something.
void draw_display_cell(FormsContext& ctx, const TableColumn& column, uint16_t screen_row, std::string_view value) {
    std::string format;
    if (const auto* p = ctx.machine.memory.ref<HeadingColumnParameters>(column.parameters);
        p && !column.parameters.is_null() && !p->format.get().is_null())
        format = ctx.machine.memory.read_string(p->format.get(), 80);
    put_text(ctx, format_cell(format, value), screen_row, column.cell_column, ctx.screen.scheme.attr_band);
}

// File columns: width 8, up to 78 characters, no check; F8 is the table's.
uint16_t file_cell(FormsContext& ctx, const FieldPlace& place, const TableColumn& column, LineArray values,
                   bool interactive) {
    std::string default_text;
    if (const auto* p = ctx.machine.memory.ref<FileFieldParameters>(column.parameters);
        p && !column.parameters.is_null() && !p->default_text.get().is_null())
        default_text = ctx.machine.memory.read_string(p->default_text.get(), file_cell_maximum);
    const std::string stored = line_text(ctx, values, place.line);
    // The default only fills the editor. As the result is compared with the stored text, a default
    // accepted with Enter differs from the empty line and is stored as if typed.
    std::string work = stored.empty() ? default_text : stored;
    const uint16_t key = edit_text_field(ctx, place.row, place.column, "", work, file_cell_width, file_cell_maximum,
                                         interactive);
    // Drawing must not store: otherwise showing a default would write it into the line and mark
    // the form as changed.
    if (!interactive) return 0;
    if (key == key::esc) return key;
    if (work != stored) {
        // A line that cannot be set ends the cell like Esc, so the table is left and the form is
        // not marked as changed.
        if (!lines_set(ctx, values, place.line, work)) return key::esc;
        ctx.forms.form_changed = 1;
    }
    return key;
}

}  // namespace

// Table runs use the returned key to move on. Cells without an editor answer Right, which carries
// the cursor past them; the table turns that into a step left when it came from the right.
uint16_t edit_table_cell(FormsContext& ctx, const TableLayout& layout, LineArray values, int row, int index,
                         bool interactive) {
    const TableColumn& column = layout.columns[size_t(index)];
    FieldPlace place;
    place.row = layout.screen_row(row);
    place.column = column.cell_column;
    // All cells share this empty string; table_field allocates it before the first row is drawn
    // and frees it after the last key.
    place.label = layout.empty_label;
    place.line = layout.line_of(layout.record_of_row(row), index);
    place.parameters = column.parameters;
    // A column that is not shown goes in as type 0, so its own type does not choose an editor.
    switch (column.shown ? column.type : 0) {
    case table_column_type::text: return string_field(ctx, place, values, interactive);
    case table_column_type::cycle: return cycle_field(ctx, place, values, interactive);
    case table_column_type::file: return file_cell(ctx, place, column, values, interactive);
    case table_column_type::heading:
        draw_display_cell(ctx, column, place.row, line_text(ctx, values, place.line));
        return interactive ? key::right : 0;
    default: return interactive ? key::right : 0;
    }
}

}  // namespace vrx
