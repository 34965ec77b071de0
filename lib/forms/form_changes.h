// The forms' state that the programs and the floors above change: a
// program's own field editor, whether a form's values changed, the
// control characters fields take, and when the file list offers itself.
// They change it only through these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lib/forms/forms_context.h"

namespace vrx {

// The routine (a far entry) that edits fields of type 8 + slot.
inline void set_field_editor(FormsContext& ctx, size_t slot, machine::FarPtr editor) {
    ctx.forms.form_field_editors[slot] = editor;
}

inline void set_form_changed(FormsContext& ctx, uint16_t changed) { ctx.forms.form_changed = changed; }

// From the setup: whether prompts for a name show the file list at once,
// and whether the directory key may change the list's directory.
inline void set_file_list_setup(FormsContext& ctx, uint16_t show_lists_at_prompts, uint16_t directory_key_allowed) {
    ctx.file_list.show_lists_at_prompts = show_lists_at_prompts;
    ctx.file_list.directory_key_allowed = directory_key_allowed;
}

// While the scope lasts no control character is typed into a field (the
// table of those that are is emptied); at its end the table is as it was.
class ScopedNoTypeableExtras {
public:
    explicit ScopedNoTypeableExtras(FormsContext& ctx) : ctx_(ctx), saved_(ctx.forms.typeable_extras) {
        ctx.forms.typeable_extras.fill(no_extra);
    }
    ScopedNoTypeableExtras(const ScopedNoTypeableExtras&) = delete;
    ScopedNoTypeableExtras& operator=(const ScopedNoTypeableExtras&) = delete;
    ~ScopedNoTypeableExtras() { ctx_.forms.typeable_extras = saved_; }

private:
    static constexpr uint8_t no_extra = 255;  // the filler of the table
    FormsContext& ctx_;
    const decltype(FormState::typeable_extras) saved_;
};

}  // namespace vrx
