// One form page: its frame, titles and display-only fields, a display pass
// over the other fields, then the field pointer moving over the editable
// fields as their editors' keys say.
#include <cstdio>

#include "lib/forms/table_field.h"
#include "lib/forms/forms_context.h"
#include "lib/keys/get_key.h"
#include "lib/forms/form.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/forms/form_page.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/screen/screen_changes.h"

namespace vrx {

namespace {

using machine::FarPtr;

// A display-only field's label is a format with one %s for the value.
std::string format_label(std::string_view format, const std::string* value) {
    // Copies the format, replacing %s by the value and %% by one percent sign. Other pairs vanish
    // with both their characters, and so does %s when value is null: "Name: %s" gives "Name: plan"
    // for "plan", but "Name: " for null.
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A percent sign that ends the format has no partner, so it fails this test and is copied
        // as text.
        if (format[i] == '%' && i + 1 < format.size()) {
            char c = format[++i];
            if (c == 's' && value) out += *value;
            else if (c == '%') out += '%';
            continue;
        }
        out += format[i];
    }
    return out;
}

class PageRun {
public:
    PageRun(FormsContext& ctx, FarPtr page_ptr, const FormPage& page, LineArray values)
        : ctx_(ctx), page_ptr_(page_ptr), page_(page), values_(values) {
        count_ = std::min<int>(page.field_count, form_page_fields);
    }

    uint16_t run(uint16_t entry) {
        if (entry <= 1) draw();
        int editable = 0;
        for (int i = 0; i < count_; ++i) editable += is_editable(i);
        if (editable == 0) return without_fields();
        int current = (entry & 1) ? last_editable() : first_editable();
        // A form started on a table cell starts at the window that shows it.
        if (const int start = field_showing_start_cell(ctx_, page_); entry == 0 && start >= 0) current = start;
        for (;;) {
            uint16_t key = edit_field(current);
            switch (key) {
            case key::up: {
                int previous = previous_editable(current);
                if (previous < 0) return key;
                current = previous;
                break;
            }
            case key::home: current = first_editable(); break;
            case key::end: current = last_editable(); break;
            case key::esc: case key::f10: case key::page_up: case key::page_down: return key;
            case key::tab: case key::left: case key::right: case form_key::shift_tab: case form_key::shift_f8:
            case form_key::shift_f9:
                error_buzz(ctx_);
                break;
            default: {
                if (form_key::is_f2_to_f9(key)) {
                    error_buzz(ctx_);
                    break;
                }
                int next = next_editable(current);
                if (next < 0) return key;  // Down, Enter and the rest end the page after the last field
                current = next;
            }
            }
        }
    }

private:
    uint8_t type(int i) const { return page_.field_type[i]; }
    // Line -1 makes a field of any type display-only. A heading may still name a line, whose value
    // then fills the %s of its label.
    bool display_only(int i) const { return type(i) == field_type::heading || page_.field_line[i] == -1; }
    bool is_editable(int i) const {
        if (display_only(i)) return false;
        // Table fields wait for their editor; until it is there they are shown as nothing and passed over.
        return true;
    }
    // The searches exclude their starting index, so -1 begins at field 0 and count_ begins at the
    // last field.
    int first_editable() const { return next_editable(-1); }
    int last_editable() const { return previous_editable(count_); }
    int next_editable(int from) const {
        for (int i = from + 1; i < count_; ++i)
            if (is_editable(i)) return i;
        return -1;
    }
    int previous_editable(int from) const {
        for (int i = from - 1; i >= 0; --i)
            if (is_editable(i)) return i;
        return -1;
    }

    FieldPlace place(int i) const {
        FieldPlace f;
        f.row = page_.field_row[i];
        f.column = page_.field_column[i];
        f.label = page_.field_label[i].get();
        // Going through uint16_t keeps the line number within 16 bits; a negative number widened
        // directly would become a huge size_t.
        f.line = size_t(uint16_t(page_.field_line[i]));
        f.parameters = page_.field_parameters[i].get();
        return f;
    }

    void draw() {
        const ScreenScheme& s = ctx_.screen.scheme;
        FormState& forms = ctx_.forms;
        auto& memory = ctx_.machine.memory;
        draw_fkey_line(ctx_, 0);
        forms.fkey_mask_shown = 0;
        forms.field_pointer_row = 0;
        const uint16_t top = forms.page_top_row, bottom = forms.page_bottom_row;
        draw_box(ctx_, top, 1, bottom, 80, s.attr_panel);
        const std::string left = read(page_.left_title.get()), right = read(page_.right_title.get());
        if (!left.empty() || !right.empty()) {
            put_cell(ctx_, 0xC7, uint16_t(top + 2), 1, s.attr_panel);
            for (uint16_t c = 2; c <= 79; ++c) put_cell(ctx_, 0xC4, uint16_t(top + 2), c, s.attr_panel);
            put_cell(ctx_, 0xB6, uint16_t(top + 2), 80, s.attr_panel);
        }
        if (page_.previous_link != 0) put_cell(ctx_, 0x18, uint16_t(top + 2), 3, s.attr_panel);
        if (page_.next_link != 0) put_cell(ctx_, 0x19, bottom, 3, s.attr_panel);
        put_text(ctx_, left, uint16_t(top + 1), 3, page_colour(ctx_, page_.left_title_colour));
        put_text(ctx_, right, uint16_t(top + 1), uint16_t(79 - right.size()), page_colour(ctx_, page_.right_title_colour));
        for (int i = 0; i < count_; ++i) {
            if (!display_only(i)) continue;
            std::string format = memory.read_string(page_.field_label[i].get(), 160);
            std::string value;
            if (page_.field_line[i] != -1) value = line_text(ctx_, values_, size_t(uint16_t(page_.field_line[i])));
            put_text(ctx_, format_label(format, page_.field_line[i] == -1 ? nullptr : &value), page_.field_row[i],
                     page_.field_column[i], page_colour(ctx_, page_.field_colour[i]));
        }
        for (int i = 0; i < count_; ++i) {
            if (display_only(i)) continue;
            set_field_attribute(ctx_, page_colour(ctx_, page_.field_colour[i]));
            call_editor(i, false, 0);
        }
    }

    std::string read(FarPtr p) { return p.is_null() ? std::string{} : ctx_.machine.memory.read_string(p, 80); }

    void move_pointer(uint16_t row) {
        FormState& forms = ctx_.forms;
        const uint8_t attr = ctx_.screen.scheme.attr_panel;
        // The old pointer is blanked before the new one is drawn; in the other order, staying on
        // the same row would erase it.
        if (forms.field_pointer_row != 0)
            put_text(ctx_, "   ", forms.field_pointer_row, forms.field_pointer_col, attr);
        for (uint16_t k = 0; k < 3; ++k)
            put_cell(ctx_, forms.field_pointer[k], row, uint16_t(forms.field_pointer_col + k), attr);
        forms.field_pointer_row = row;
    }

    uint16_t edit_field(int i) {
        FormState& forms = ctx_.forms;
        move_pointer(page_.field_row[i]);
        set_field_attribute(ctx_, page_colour(ctx_, page_.field_colour[i]));
        uint8_t mask = page_.fkey_mask;
        if (type(i) == field_type::text && !forms.edit_in_place) mask |= 0x80;
        if (type(i) == field_type::file) mask |= forms.edit_in_place ? 0x02 : 0x82;
        if (type(i) != field_type::table && mask != forms.fkey_mask_shown) {
            draw_fkey_line(ctx_, mask);
            forms.fkey_mask_shown = mask;
        }
        if (type(i) == field_type::table) {
            forms.page_fkey_mask = page_.fkey_mask;
            forms.more_above = uint16_t(page_.previous_link != 0 || has_field_before(i));
            forms.more_below = uint16_t(page_.next_link != 0 || has_field_after(i));
        }
        return call_editor(i, true, entry_low_bit_);
    }

    bool has_field_before(int i) const {
        for (int k = 0; k < i; ++k)
            if (type(k) != field_type::heading) return true;
        return false;
    }
    bool has_field_after(int i) const {
        for (int k = i + 1; k < count_; ++k)
            if (type(k) != field_type::heading) return true;
        return false;
    }

    // Serves both the display pass and editing. The result is 0 when the type is unknown, a far
    // editor is not set or its call fails.
    uint16_t call_editor(int i, bool interactive, uint16_t low_bit) {
        const FieldPlace f = place(i);
        switch (type(i)) {
        case field_type::text: return string_field(ctx_, f, values_, interactive);
        case field_type::file: return file_field(ctx_, f, values_, interactive);
        case field_type::cycle: return cycle_field(ctx_, f, values_, interactive);
        case field_type::choice: return choice_field(ctx_, f, values_, interactive);
        case field_type::table:
            return table_field(ctx_, f, values_, interactive, low_bit);
        // These four types index form_field_editors directly. The routine receives the page's far
        // address and the field number, and its key comes back in AX.
        case 0: case 1: case 2: case 3: {
            FarPtr editor = ctx_.forms.form_field_editors[type(i)];
            if (editor.is_null()) return 0;
            machine::CallResult r = call_with_values(ctx_, editor, values_, {page_ptr_.offset, page_ptr_.segment, uint16_t(i)},
                                                     {uint16_t(interactive ? 1 : 0)});
            return r.ok ? r.value.ax : 0;
        }
        default: return 0;
        }
    }

    // A page with nothing to edit ends at the first key that moves on.
    uint16_t without_fields() {
        // Buzzes for the same keys as run does but returns all others, Up, Home and End among
        // them, since there is no field to move to.
        for (;;) {
            uint16_t key = get_key(ctx_);
            switch (key) {
            case key::tab: case key::left: case key::right: case form_key::shift_tab: case form_key::shift_f8:
            case form_key::shift_f9:
                error_buzz(ctx_);
                continue;
            default:
                if (form_key::is_f2_to_f9(key)) {
                    error_buzz(ctx_);
                    continue;
                }
                return key;
            }
        }
    }

public:
    // Must be set before run. It keeps its value for the whole run and reaches only table fields,
    // and those only when edited, as the display pass sends 0.
    uint16_t entry_low_bit_ = 0;

private:
    FormsContext& ctx_;
    FarPtr page_ptr_;
    const FormPage& page_;
    LineArray values_;
    int count_ = 0;
};

}  // namespace

uint16_t run_form_page(FormsContext& ctx, FarPtr page, LineArray values, uint16_t entry) {
    const FormPage* definition = ctx.machine.memory.ref<FormPage>(page);
    if (!definition || page.is_null()) return key::esc;
    // The editors may load other entries over the overlay area: work on a copy.
    const FormPage copy = *definition;
    PageRun run(ctx, page, copy, values);
    run.entry_low_bit_ = uint16_t(entry & 1);
    return run.run(entry);
}

}  // namespace vrx
