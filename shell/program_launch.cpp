// The program return protocol: 0 back to the menu, 1 to 7 chain to that
// program, 8 the menu with System highlighted, 9 and above end the shell.
//
// A negative result is outside the protocol and would leave
// current_program outside the menu; it counts as 0.
#include "shell/program_launch.h"

#include "shell/shell_state.h"
#include "lib/utilities/utilities_context.h"
#include "lib/dialogs/messages.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/dialogs/help_location.h"
#include "lib/overlays/overlay_changes.h"
#include "lib/overlays/program_names.h"

namespace vrx {

namespace {

constexpr int16_t system_program = 8;

int16_t call_program(ShellContext& ctx, machine::FarPtr entry) {
    machine::CallResult result = ctx.machine.processor.call(entry);
    if (!result.ok) return 0;  // entry code that cannot run ends like a return to the menu
    int16_t value = int16_t(result.value.ax);
    return value < 0 ? 0 : value;
}

}  // namespace

AfterProgram launch_programs(ShellContext& ctx) {
    ShellState& shell = ctx.shell;
    int16_t n = shell.current_program;
    while (n != 0 && n != system_program) {
        show_message(ctx, "Preparing new program ...");
        set_overlay_file(ctx, program_overlay_file(ctx, n));
        machine::FarPtr entry = load_overlay(ctx, 1);
        if (entry.is_null()) break;
        set_menu_depth(ctx, 0);
        int16_t result = call_program(ctx, entry);
        if (result > system_program) return AfterProgram::end_shell;
        if (result != 0)
            shell.current_program = n = result;
        else
            n = 0;
    }
    show_message(ctx, "Returning to program menu ...");
    shell.menu_data_stale = true;
    return AfterProgram::menu;
}

}  // namespace vrx
