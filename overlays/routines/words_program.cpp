// The Words menu: Create, Edit, Show, Print, Image, Select option and Exit, each
// asking for its chart on the message row (Esc ends the choice there).
#include "overlays/routines/words_program.h"

#include <array>
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/files/file_state.h"
#include "lib/keys/key_codes.h"
#include "lib/forms/file_prompt.h"
#include "lib/screen/screen.h"
#include "lib/words/word_chart.h"
#include "lib/dialogs/help_location.h"
#include "lib/overlays/select_option.h"

namespace vrx {

namespace {

// The menu runs each choice inside its loop, redraws the panel and asks again, until Esc, F10,
// Exit or a nonzero result from Select option ends it. That result is passed out unchanged, so it
// shares its numbers with these two.
constexpr int16_t back_to_menu = 0, end_shell = 9;
// The values are the places of the labels in words_program's items, counted from 1; a label moved
// there must be moved here too.
enum Item : int16_t { create = 1, edit, show, print, image, select, exit_item };

void draw_words_screen(Context& ctx) {
    const ScreenScheme& s = ctx.screen.scheme;
    for (uint16_t row = 1; row <= s.menu_row; ++row) clear_row(ctx, row);
    draw_box(ctx, 6, 11, 14, 70, s.attr_panel);
    put_text(ctx, "Words program", 8, 14, s.attr_panel);
    put_text(ctx, "Word charts: a header, a subheader, footnotes and", 10, 14, s.attr_panel);
    put_text(ctx, "a body of text lines in columns, kept in word", 11, 14, s.attr_panel);
    put_text(ctx, "definition files (.wdf).", 12, 14, s.attr_panel);
}

// Esc alone counts as a refusal. The message row is cleared in both cases, and with any other key
// the name goes on to the file layer as it was typed.
bool ask_chart_name(Context& ctx, std::string& name) {
    const uint16_t row = ctx.screen.scheme.message_row;
    const uint16_t key = prompt_file_name(ctx, row, 1, "Enter word chart name - ", name, word_file::type_code);
    clear_row(ctx, row);
    return key != key::esc;
}

void show_choice(Context& ctx) {
    std::string name;
    WordChart chart;
    if (ask_chart_name(ctx, name) && load_word_chart(ctx, name, chart)) show_word_chart(ctx, chart);
}

void print_choice(Context& ctx) {
    std::string name;
    WordChart chart;
    if (ask_chart_name(ctx, name) && load_word_chart(ctx, name, chart)) print_word_chart(ctx, chart);
}

void image_choice(Context& ctx) {
    std::string name;
    WordChart chart;
    if (ask_chart_name(ctx, name) && load_word_chart(ctx, name, chart)) make_word_image(ctx, name, chart);
}

}  // namespace

// The lines are held in far memory only while the chart is built from them. On a failed read chart
// stays as the caller passed it.
bool load_word_chart(Context& ctx, std::string_view name, WordChart& chart) {
    std::array<machine::FarPtr, word_file::lines> storage{};
    LineArray lines{storage};
    const bool read = read_word_chart(ctx, name, DIR_DATA, lines) == 0;
    if (read) chart = chart_from_lines(ctx, lines);
    // Runs after a failed read as well, and after chart_from_lines, which still needs the lines.
    lines_free(ctx, lines);
    return read;
}

int16_t words_program(Context& ctx, uint16_t number) {
    static const std::array<std::string, 7> items = {"Create", "Edit",          "Show", "Print",
                                                      "Image",  "Select option", "Exit"};
    // Kept outside the loop, so the menu reopens on the item last chosen.
    int16_t selection = create;
    draw_words_screen(ctx);
    for (;;) {
        // The menu is the program's first level: its items' help and
        // autohelp sit under the program's own digit.
        set_help_location(ctx, uint16_t(number << 12));
        set_menu_depth(ctx, 1);
        forget_menu_prompt(ctx);
        const uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Words: ", selection, items);
        if (key == key::esc || key == key::f10) return back_to_menu;
        switch (selection) {
        case create: create_word_chart(ctx); break;
        // The braces give name its own scope; without them the later case labels would jump over
        // its initialisation, which C++ forbids.
        case edit: {
            std::string name;
            if (ask_chart_name(ctx, name)) edit_word_chart(ctx, name);
            break;
        }
        case show: show_choice(ctx); break;
        case print: print_choice(ctx); break;
        case image: image_choice(ctx); break;
        case select:
            // 0 means that nothing was chosen there, so the Words menu goes on.
            if (const int16_t chosen = select_option(ctx); chosen != 0) return chosen;
            break;
        case exit_item: return end_shell;
        default: break;
        }
        draw_words_screen(ctx);
    }
}

}  // namespace vrx
