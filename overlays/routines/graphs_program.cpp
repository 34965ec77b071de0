// The Graphs menu: Create, Edit, Show, Image, Print, Select option and
// Exit, each asking for its graph on the message row (Esc ends the choice
// there).
#include "overlays/routines/graphs_program.h"

#include <array>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/dialogs/help_location.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/files/file_state.h"
#include "lib/forms/file_prompt.h"
#include "lib/graphs/graph_file_io.h"
#include "lib/keys/key_codes.h"
#include "lib/overlays/select_option.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

constexpr int16_t back_to_menu = 0, end_shell = 9;
// The values are the 1-based positions in the menu's item list, so the order here and in items
// must agree: edit is 2, exit_item is 7.
enum Item : int16_t { create = 1, edit, show, image, print, select, exit_item };

void draw_graphs_screen(Context& ctx) {
    const ScreenScheme& s = ctx.screen.scheme;
    for (uint16_t row = 1; row <= s.menu_row; ++row) clear_row(ctx, row);
    draw_box(ctx, 6, 11, 14, 70, s.attr_panel);
    put_text(ctx, "Graphs program", 8, 14, s.attr_panel);
    put_text(ctx, "Bar, line, area and pie charts from a table of", 10, 14, s.attr_panel);
    put_text(ctx, "numbers, kept in graph definition files (.gdf)", 11, 14, s.attr_panel);
    put_text(ctx, "and made into images (.cgm).", 12, 14, s.attr_panel);
}

// The message row is cleared on both ways out, and false means Esc, so a caller must not use the
// name then.
bool ask_graph_name(Context& ctx, std::string& name) {
    const uint16_t row = ctx.screen.scheme.message_row;
    const uint16_t key = prompt_file_name(ctx, row, 1, "Enter graph name - ", name, graph_file::type_code);
    clear_row(ctx, row);
    return key != key::esc;
}

void show_choice(Context& ctx) {
    std::string name;
    if (ask_graph_name(ctx, name)) show_graph(ctx, name);
}

void image_choice(Context& ctx) {
    std::string name;
    if (ask_graph_name(ctx, name)) make_graph_image(ctx, name);
}

// A graph that cannot be loaded ends the choice before anything is printed.
void print_choice(Context& ctx) {
    std::string name;
    GraphDefinition graph;
    if (ask_graph_name(ctx, name) && load_graph(ctx, name, DIR_DATA, graph)) print_graph(ctx, graph);
}

}  // namespace

// The program's number is shifted into the top four bits of the help location: 2 gives 0x2000.
// Numbers above 15 would lose bits in the 16-bit value.
int16_t graphs_program(Context& ctx, uint16_t number) {
    static const std::array<std::string, 7> items = {"Create", "Edit",          "Show", "Image",
                                                     "Print",  "Select option", "Exit"};
    // Kept outside the loop, so the menu comes back on the item chosen last.
    int16_t selection = create;
    draw_graphs_screen(ctx);
    for (;;) {
        // The menu is the program's first level: its items' help and
        // autohelp sit under the program's own digit.
        set_help_location(ctx, uint16_t(number << 12));
        set_menu_depth(ctx, 1);
        forget_menu_prompt(ctx);
        const uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Graphs: ", selection, items);
        if (key == key::esc || key == key::f10) return back_to_menu;
        switch (selection) {
        case create: create_graph(ctx); break;
        case edit: {
            std::string name;
            if (ask_graph_name(ctx, name)) edit_graph(ctx, name);
            break;
        }
        case show: show_choice(ctx); break;
        case image: image_choice(ctx); break;
        case print: print_choice(ctx); break;
        case select:
            // A nonzero choice leaves the loop and goes to the caller as this program's own
            // result; 0 stays in the menu.
            if (const int16_t chosen = select_option(ctx); chosen != 0) return chosen;
            break;
        case exit_item: return end_shell;
        default: break;
        }
        // The choices may have drawn over the screen, so the panel is put back before the menu
        // waits again.
        draw_graphs_screen(ctx);
    }
}

}  // namespace vrx
