// Our stand-in for an application program: it names itself and lets the
// user reach every value of the return protocol.
#include <string>

#include "lib/utilities/utilities_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "overlays/routines/overlay_screens.h"
#include "lib/dialogs/help_location.h"
#include "lib/overlays/select_option.h"

namespace vrx {

namespace {

// Draws a boxed screen for a numbered program and turns keys into the number handed back to the
// caller. run_program_screen sets the help location, draws once, then loops on get_key until a key
// yields a result. The caller gets 0, 9 or the nonzero value that select_option gave.
constexpr int16_t back_to_menu = 0, end_shell = 9;

void draw_program_screen(Context& ctx, uint16_t number, std::string_view title) {
    const ScreenScheme& s = ctx.screen.scheme;
    for (uint16_t row = 1; row <= s.menu_row; ++row) clear_row(ctx, row);
    draw_box(ctx, 6, 11, 15, 70, s.attr_panel);
    put_text(ctx, std::string(title) + " program", 8, 14, s.attr_panel);
    put_text(ctx, "Program " + std::to_string(number) + " of the Programs menu, overlay file " +
                      ctx.overlay.current_overlay_file, 10, 14, s.attr_panel);
    put_text(ctx, "A small program that stands in for the application.", 11, 14, s.attr_panel);
    put_text(ctx, "M=Programs menu  S=Select option  E=End", s.menu_row, 1, s.attr_normal);
}

}  // namespace

int16_t run_program_screen(Context& ctx, uint16_t number, std::string_view title) {
    // The program number goes into the top four bits of the help location: program 2 gives 0x2000.
    // A number above 15 would lose its high bits in the cast.
    set_help_location(ctx, uint16_t(number << 12));
    draw_program_screen(ctx, number, title);
    for (;;) {
        uint16_t key = get_key(ctx);
        // Small letters count as capitals; codes from 256 up are left as they are.
        if (key < 256 && key >= 'a' && key <= 'z') key = uint16_t(key - 'a' + 'A');
        if (key == 'M' || key == key::esc) return back_to_menu;
        if (key == 'E') return end_shell;
        if (key == 'S') {
            int16_t chosen = select_option(ctx);
            if (chosen != 0) return chosen;
            // A zero from select_option means nothing was chosen, so the program goes on, with its
            // screen drawn afresh.
            draw_program_screen(ctx, number, title);
            continue;
        }
        error_buzz(ctx);
    }
}

}  // namespace vrx
