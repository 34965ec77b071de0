// The Palettes menu of the Utilities and its six choices; each asks for a
// palette name on the message row, ESC ending the choice there.
#include <array>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/files/file_names.h"
#include "lib/forms/file_prompt.h"
#include "lib/files/status_line.h"
#include "lib/macros/macro_file_choices.h"
#include "lib/palette/palette.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/key_codes.h"
#include "lib/files/line_file.h"

namespace vrx {

namespace {

constexpr std::string_view name_prompt = "Enter palette name - ";
constexpr uint16_t name_maximum = 77;

uint16_t message_row(Context& ctx) { return ctx.screen.scheme.message_row; }

// A palette file's name through the file-name prompt; false on ESC.
bool ask_palette_name(Context& ctx, std::string_view prompt, std::string& name) {
    const uint16_t key = prompt_file_name(ctx, message_row(ctx), 1, prompt, name, type_code::palette);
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
    std::string name;
    const uint16_t key = prompt_text(ctx, message_row(ctx), 1, name_prompt, name, name_maximum);
    clear_row(ctx, message_row(ctx));
    if (key == key::esc || validate_file_name(ctx, name) != 0) return;
    if (file_exists(ctx, name, DIR_DATA, type_code::palette)) {
        attention_beep(ctx);
        if (ask_yes_no(ctx, "File already exists, overwrite? ") != 1) return;
        clear_row(ctx, message_row(ctx));
    }
    const uint16_t use_template = ask_yes_no(ctx, "Do you wish to use a template? ");
    if (use_template == 0) return;
    std::string template_name;
    if (use_template == 1 && !ask_palette_name(ctx, "Enter template name - ", template_name)) return;
    clear_row(ctx, message_row(ctx));
    edit_palette_file(ctx, name, template_name, edit_from_template);
}

void deactivate_choice(Context& ctx) {
    if (ctx.palette.active_palette_file.empty()) {
        show_numbered_message(ctx, msg_no_palette_file_active);
        return;
    }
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
    using Choice = void (*)(Context&);
    static constexpr std::array<Choice, 6> choices = {activate_choice, create_choice,   deactivate_choice,
                                                      edit_choice,     printout_choice, remove_choice};
    clear_prompt_rows(ctx);
    for (;;) {
        int16_t& selection = ctx.utilities.palettes_choice;
        const uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Palettes: ", selection, items);
        if (key == key::esc || key == key::f10) break;
        if (selection >= 1 && selection <= int16_t(choices.size())) choices[size_t(selection - 1)](ctx);
    }
    clear_prompt_rows(ctx);
}

}  // namespace vrx
