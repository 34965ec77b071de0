// The macro editor's course: the check on the active file, the table it
// starts from, the key loop, and the active file put back at the end.
#include "lib/macros/macro_editor.h"

#include <string>

#include "lib/forms/forms_context.h"
#include "lib/dialogs/questions.h"
#include "lib/files/file_names.h"
#include "lib/files/status_line.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/keyboard.h"
#include "lib/keys/macro_table.h"
#include "lib/macros/macro_editor_commands.h"
#include "lib/macros/macro_editor_screen.h"
#include "lib/macros/macro_file.h"
#include "lib/screen/full_screen.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/files/file_scopes.h"

namespace vrx {

namespace {

// The full path of a macro file's name, so that "work" and
// "c:\data\work.mac" are seen to be the same file; the name itself when it
// does not parse.
std::string macro_file_path(FormsContext& ctx, const std::string& name) {
    FileBlock block;
    bool parsed;
    {
        const ScopedFileStatus kept(ctx);
        parsed = parse_file_name(ctx, name, DIR_DATA, type_code::macros, block).has_value();
    }
    return parsed ? std::string(block.path()) : name;
}

// The table the editor starts from; false when the file to edit does not
// load (its reason has been told), and nothing is to be edited.
bool load_table(FormsContext& ctx, const std::string& name, const std::string& template_name, uint16_t mode) {
    if (mode != macro_editor_create) return load_macro_file(ctx, name) == 1;
    // A template that cannot be loaded leaves an empty table, never the
    // macros of the file that was active.
    if (template_name.empty() || load_macro_file(ctx, template_name) != 1) clear_macro_table(ctx);
    set_active_macro_file(ctx, name);
    return true;
}

// The key loop, until the user leaves with F10 (after the save) or ESC.
void run_editor(FormsContext& ctx) {
    bool changed = false, draw = true;
    for (;;) {
        if (draw) draw_macro_editor(ctx);
        draw = true;
        set_cursor_type(ctx, 0);
        switch (read_key(ctx)) {
        case key::esc:
            if (!changed) return;
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Cancel without updating?") == 1) return;
            break;
        case key::f10:
            save_macro_file(ctx);  // a failed save has told the user, and left the old file whole
            return;
        case key::f3:  // a change even when the definition was dropped
            editor_define_macro(ctx);
            changed = true;
            break;
        case key::f4:
            editor_remove_macro(ctx);
            changed = true;
            break;
        case key::f8:
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Are you sure? ") == 1) {
                clear_macro_table(ctx);
                changed = true;
            }
            break;
        default:
            error_buzz(ctx);
            draw = false;
            break;
        }
    }
}

// The macros of the file active before, or none; an empty table with no
// file active when that file no longer loads, so that no later recording
// writes the table into the edited file.
void restore_previous(FormsContext& ctx, const std::string& previous) {
    clear_macro_table(ctx);
    if (previous.empty() || load_macro_file(ctx, previous) != 1) set_active_macro_file(ctx, "");
}

}  // namespace

void edit_macro_file(FormsContext& ctx, std::string_view name_typed, std::string_view template_typed, uint16_t mode) {
    const std::string name(name_typed), template_name(template_typed);
    std::string previous;
    if (!ctx.keys.active_macro_file.empty()) {
        previous = macro_file_path(ctx, ctx.keys.active_macro_file);
        if (previous == macro_file_path(ctx, name)) {
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Edit active macros? ") != 1) return;
        }
    }
    show_status_line(ctx, name);
    if (!load_table(ctx, name, template_name, mode)) {
        restore_previous(ctx, previous);
        show_status_line(ctx, "");
        return;
    }
    show_status_line(ctx, name);  // with the edited file as the active macro file
    const machine::FarPtr screen = ctx.screen.work_screen_buffer;
    save_full_screen(ctx, screen);
    run_editor(ctx);
    restore_previous(ctx, previous);
    restore_full_screen(ctx, screen);
    show_status_line(ctx, "");
}

}  // namespace vrx
