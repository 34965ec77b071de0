// The "Macros: " menu of the Utilities: activating, creating,
// deactivating, editing, printing and removing macro files.
#include <array>
#include <optional>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_prompt.h"
#include "lib/output/printing.h"
#include "lib/utilities/file_utilities.h"
#include "lib/files/status_line.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/key_codes.h"
#include "lib/macros/macro_editor.h"
#include "lib/macros/macro_file_choices.h"
#include "lib/dialogs/questions.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

// Runs the macro commands from a menu bar: a loop takes a choice, hands it to a helper and comes
// back to the bar until ESC or F10. A helper that needs a file name asks for it first, and an
// empty optional or an early return brings a cancelled prompt back to the loop with nothing done.
// The choice is held in ctx.utilities, so it outlasts one call of the menu.
const std::array<std::string, 6> macros_items = {"Activate", "Create", "Deactivate", "Edit", "Printout", "Remove"};
// The values count from 1 in the order of macros_items, so "Edit", the fourth text, is item_edit,
// 4. A change to one list needs the same change in the other, or the switch in macros_menu runs
// the wrong command.
enum MacrosItem : int16_t { item_activate = 1, item_create, item_deactivate, item_edit, item_printout, item_remove };

// A macro file's name from the prompt; nothing after ESC.
std::optional<std::string> ask_macro_file(Context& ctx, std::string_view prompt) {
    std::string name;
    const uint16_t row = ctx.screen.scheme.message_row;
    const uint16_t key = prompt_file_name(ctx, row, 1, prompt, name, type_code::macros);
    // Cleared before the key is looked at, so the prompt goes away after ESC as well as after a
    // name.
    clear_row(ctx, row);
    if (key == key::esc) return std::nullopt;
    return name;
}

// A new macro file's name, checked, and the template it starts from, then
// the editor on it.
void create_macro_file(Context& ctx) {
    const uint16_t row = ctx.screen.scheme.message_row;
    std::string name;
    const uint16_t key = prompt_text(ctx, row, 1, "Enter macro file name - ", name, FILE_NAME_MAX);
    clear_row(ctx, row);
    // ESC is tested first, so a cancelled name is not put to the check.
    if (key == key::esc || !confirm_new_macro_file(ctx, name)) return;
    std::string template_name;
    const uint16_t answer = ask_yes_no(ctx, "Do you wish to use a template? ");
    // An answer of 0 gives up the whole creation, 1 asks for a template, and any other answer goes
    // on with template_name left empty.
    if (answer == 0) return;
    if (answer == 1) {
        std::optional<std::string> chosen = ask_macro_file(ctx, "Enter template name - ");
        // ESC here drops the new file too, not just the template.
        if (!chosen) return;
        template_name = *chosen;
    }
    clear_row(ctx, row);
    edit_macro_file(ctx, name, template_name, macro_editor_create);
}

// The editor on a macro file that is there.
void edit_existing_macro_file(Context& ctx) {
    std::optional<std::string> name = ask_macro_file(ctx, "Enter macro file name - ");
    if (!name) return;
    FileBlock block;
    // Opened only to find out that it can be: the block is closed again at once, and the editor
    // gets the name.
    if (!open_with_types(ctx, *name, DIR_DATA, type_code::macros, block)) return;
    file_close(ctx, block);
    edit_macro_file(ctx, *name, "", macro_editor_edit);
}

void print_macro_file(Context& ctx) {
    std::optional<std::string> name = ask_macro_file(ctx, "Enter macro file name - ");
    if (!name) return;
    FileBlock block;
    if (!open_with_types(ctx, *name, DIR_DATA, type_code::macros, block)) return;
    // Taken from the block while the file is still open, since the listing is printed after the
    // close.
    const std::string base = name_base(block);
    file_close(ctx, block);
    show_status_line(ctx, *name);
    if (confirm_printing(ctx)) {
        print_macro_listing(ctx, *name, base, ctx.output.current_channel);
        end_printing(ctx);
    }
    // Reached whether or not the printing was confirmed, so the message row and the status line
    // are cleared both ways.
    clear_row(ctx, ctx.screen.scheme.message_row);
    show_status_line(ctx, "");
}

}  // namespace

void macros_menu(Context& ctx) {
    clear_prompt_rows(ctx);
    for (;;) {
        const uint16_t key =
            menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Macros: ", ctx.utilities.macros_choice, macros_items);
        // Tested before the switch, so leaving does not run the item the bar stands on.
        if (key == key::esc || key == key::f10) break;
        switch (ctx.utilities.macros_choice) {
        case item_activate:
            if (std::optional<std::string> name = ask_macro_file(ctx, "Enter macro file name - "))
                activate_macro_file(ctx, *name);
            break;
        case item_deactivate:
            deactivate_macro_file(ctx);
            break;
        case item_printout:
            print_macro_file(ctx);
            break;
        case item_remove:
            if (std::optional<std::string> name = ask_macro_file(ctx, "Enter file name - "))
                remove_typed_files_named(ctx, *name, type_code::macros);
            break;
        case item_create:
            create_macro_file(ctx);
            break;
        case item_edit:
            edit_existing_macro_file(ctx);
            break;
        default:
            break;
        }
    }
    clear_prompt_rows(ctx);
}

}  // namespace vrx
