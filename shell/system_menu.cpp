// The System program's menu, run in the shell itself.
#include <array>
#include <string>

#include "shell/shell_state.h"
#include "lib/utilities/utilities_context.h"
#include "lib/utilities/utilities_menu.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/screen/screen.h"
#include "lib/overlays/overlay_loader.h"
#include "shell/shell.h"
#include "shell/title_screen.h"

namespace vrx {

namespace {

const std::array<std::string, 5> system_items = {"Communications", "Output", "Projects", "Setup", "Utilities"};
constexpr int16_t setup_choice = 4, utilities_choice = 5;

// Communications, Output and Projects are entries 1 to 3 of the system
// overlay file; their results mean nothing to the menu.
void run_system_entry(ShellContext& ctx, int entry) {
    machine::FarPtr code = load_overlay(ctx, uint16_t(entry));
    if (!code.is_null()) ctx.machine.processor.call(code);
}

}  // namespace

void system_menu(ShellContext& ctx) {
    ShellState& shell = ctx.shell;
    const ScreenScheme& s = ctx.screen.scheme;
    clear_prompt_rows(ctx);
    draw_system_banner(ctx);
    for (;;) {
        uint16_t key = menu_bar(ctx, s.menu_row, 1, "System: ", shell.system_choice, system_items);
        if (key == key::esc || key == key::f10) {
            clear_prompt_rows(ctx);
            return;
        }
        if (shell.system_choice == setup_choice) {
            if (ctx.shell_seams.run_setup) ctx.shell_seams.run_setup(ctx);
        } else if (shell.system_choice == utilities_choice) {
            utilities_menu(ctx);
        } else {
            run_system_entry(ctx, shell.system_choice);
        }
    }
}

}  // namespace vrx
