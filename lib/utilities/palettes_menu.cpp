// The Palettes menu of the Utilities and its six choices; each asks for a
// palette name on the message row, ESC ending the choice there.
#include <array>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_prompt.h"
#include "lib/forms/new_file_prompt.h"
#include "lib/files/status_line.h"
#include "lib/macros/macro_file_choices.h"
#include "lib/palette/palette.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/utilities/choice_menu.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/key_codes.h"
#include "lib/files/line_file.h"

namespace vrx {

namespace {

// Offers six palette commands from one menu and hands the real work to the palette, file and
// prompt helpers. Activate, Edit, Printout and Remove share a single name prompt on the message
// row, Create uses the new-file prompt, and Deactivate asks for nothing. Activate and Deactivate
// both go through load_palette and then redraw the status line, which shows the active palette's
// name.
constexpr std::string_view name_prompt = "Enter palette name - ";

uint16_t message_row(Context& ctx) { return ctx.screen.scheme.message_row; }

// A palette file's name through the file-name prompt; false on ESC.
bool ask_palette_name(Context& ctx, std::string_view prompt, std::string& name) {
    const uint16_t key = prompt_file_name(ctx, message_row(ctx), 1, prompt, name, type_code::palette);
    // The row is cleared before the key is tested, so neither a finished answer nor an ESC leaves
    // the prompt standing.
    clear_row(ctx, message_row(ctx));
    return key != key::esc;
}

void activate_choice(Context& ctx) {
    std::string name;
    if (!ask_palette_name(ctx, name_prompt, name)) return;
    load_palette(ctx, name);
    show_status_line(ctx, "");
}

void create_choice(Context& ctx) {
    std::string name, template_name;
    // A refused or abandoned name ends the choice here, before the editor is opened.
    if (ask_new_file(ctx, name_prompt, type_code::palette, name, template_name))
        edit_palette_file(ctx, name, template_name, edit_from_template);
}

void deactivate_choice(Context& ctx) {
    // An empty active file name means that no palette file is active; the choice then gives a
    // message and leaves the palette and status line alone.
    if (ctx.palette.active_palette_file.empty()) {
        show_numbered_message(ctx, msg_no_palette_file_active);
        return;
    }
    // Loading the empty name drops the active file and puts the default colours back.
    load_palette(ctx, "");
    show_status_line(ctx, "");
}

void edit_choice(Context& ctx) {
    std::string name;
    if (!ask_palette_name(ctx, name_prompt, name)) return;
    edit_palette_file(ctx, name, "", edit_from_file);
}

void printout_choice(Context& ctx) {
    std::string name;
    if (!ask_palette_name(ctx, name_prompt, name)) return;
    print_palette_file(ctx, name);
}

// Removing the active palette's file leaves that palette active.
void remove_choice(Context& ctx) {
    std::string name;
    if (!ask_palette_name(ctx, "Enter file name - ", name)) return;
    remove_typed_files_named(ctx, name, type_code::palette);
}

}  // namespace

void palettes_menu(Context& ctx) {
    static const std::array<std::string, 6> items = {"Activate", "Create", "Deactivate", "Edit", "Printout", "Remove"};
    // The order must match items, since an entry is paired with its label by position alone: the
    // third label, Deactivate, runs deactivate_choice.
    static constexpr std::array<MenuChoice, 6> choices = {activate_choice, create_choice,   deactivate_choice,
                                                          edit_choice,     printout_choice, remove_choice};
    // The selection is kept in the context, so the menu reopens on the item last chosen.
    run_choice_menu(ctx, "Palettes: ", ctx.utilities.palettes_choice, items, choices);
}

}  // namespace vrx
