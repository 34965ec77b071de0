// Text fields ("s") and file name fields ("f"): the text field editor on a
// value line, with the field's check when the user leaves it.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/forms_context.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/forms/form_page.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/forms/validators.h"

namespace vrx {

namespace {

// string_field refuses a record whose maximum is above this before any editing starts.
constexpr uint16_t longest_text_field = 132;

// What separates the two field types for edit_value. When file_name is set, check_letter and
// check_extra are not used and F8 offers the file list; otherwise file_type is not used.
struct TextFieldRules {
    uint16_t width = 0, maximum = 0;
    std::string default_text;
    bool file_name = false;  // the file-name check instead of a letter
    char check_letter = 's';
    machine::FarPtr check_extra;
    machine::FarPtr file_type;
};

// Steps 2 to 6 of both field types: edit, check, store, hooks.
uint16_t edit_value(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive,
                    const TextFieldRules& rules) {
    auto& memory = ctx.machine.memory;
    const std::string label = memory.read_string(field.label, 80);
    for (;;) {
        // Each pass starts from the value line, so after a rejected check or a key hook the editor
        // shows what is stored, not the text last typed.
        std::string work = line_text(ctx, values, field.line);
        // The default is only shown at this point. It reaches the value line when the user leaves
        // the field with it, since it then differs from the empty line.
        if (work.empty()) work = rules.default_text;
        uint16_t key = edit_text_field(ctx, field.row, field.column, label, work, rules.width, rules.maximum,
                                       interactive);
        if (!interactive) return 0;
        if (key == key::esc) return key;
        if (rules.file_name && key == form_key::f8) {
            if (ctx.forms.file_pick_hook.is_null()) {
                error_buzz(ctx);
                continue;
            }
            // The name buffer is in the far heap because the hook is a far routine and takes its
            // arguments as far pointers, offset word before segment word.
            machine::FarPtr name = ctx.machine.heap.allocate(128);
            if (name.is_null()) {
                report_no_memory(ctx);
                continue;
            }
            // An empty string beforehand means that a hook which writes nothing reads back as no
            // choice.
            memory.write8(name, 0);
            const uint16_t args[] = {rules.file_type.offset, rules.file_type.segment, name.offset, name.segment};
            ctx.machine.processor.call(ctx.forms.file_pick_hook, args);
            // The limit of 127 leaves one byte of the 128 for the final zero. The name is copied
            // out before the block is freed.
            std::string chosen = memory.read_string(name, 127);
            ctx.machine.heap.free(name);
            if (chosen.empty()) continue;
            edit_text_field(ctx, field.row, field.column, label, chosen, rules.width, rules.maximum, false);
            // A picked name is stored at once, without the check and key hook steps below, and 0
            // goes back in place of a key.
            if (!lines_set(ctx, values, field.line, chosen)) return key::esc;
            ctx.forms.form_changed = 1;
            return 0;
        }
        const bool rejected = rules.file_name ? check_file_name(ctx, work) != 0
                                              : run_field_check(ctx, rules.check_letter, work, rules.check_extra) != 0;
        if (rejected) continue;
        // Shows the text from its start again, as the editor may have left it scrolled. With width
        // 8 and 12 characters typed, the last 8 were visible; now the first 8 are.
        edit_text_field(ctx, field.row, field.column, label, work, rules.width, rules.maximum, false);
        if (work != line_text(ctx, values, field.line)) {
            if (!lines_set(ctx, values, field.line, work)) return key::esc;
            ctx.forms.form_changed = 1;
        }
        // The hook comes after the store so that it works on the new value. When it has taken the
        // key, the field is edited again.
        if (run_form_key_hook(ctx, key, values)) continue;
        return key;
    }
}

}  // namespace

uint16_t string_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive) {
    auto& memory = ctx.machine.memory;
    const StringFieldParameters* p = memory.ref<StringFieldParameters>(field.parameters);
    // Without a parameter record there is no width or maximum to edit with, so the field ends as
    // if by Esc.
    if (!p || field.parameters.is_null()) return key::esc;
    if (p->maximum_length > longest_text_field) {
        show_error(ctx, "Field length too large.");
        return key::esc;
    }
    TextFieldRules rules;
    rules.width = p->visible_width;
    rules.maximum = p->maximum_length;
    rules.check_letter = char(p->check_letter);
    rules.check_extra = p->check_extra.get();
    if (!p->default_text.get().is_null()) rules.default_text = memory.read_string(p->default_text.get(), 132);
    return edit_value(ctx, field, values, interactive, rules);
}

uint16_t file_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive) {
    auto& memory = ctx.machine.memory;
    TextFieldRules rules;
    // Eight columns are visible while the text may grow to 77 characters, so a longer path scrolls
    // as it is typed.
    rules.width = 8;
    rules.maximum = 77;
    rules.file_name = true;
    // The record is optional here: without one the field still works, with no default and a null
    // file type passed to the hook.
    if (const FileFieldParameters* p = memory.ref<FileFieldParameters>(field.parameters);
        p && !field.parameters.is_null()) {
        rules.file_type = p->file_type.get();
        if (!p->default_text.get().is_null()) rules.default_text = memory.read_string(p->default_text.get(), 77);
    }
    return edit_value(ctx, field, values, interactive, rules);
}

}  // namespace vrx
