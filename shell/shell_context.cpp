// The shell's context: the whole library's seams, and the shell's own.
#include "lib/forms/setup_file.h"
#include "lib/macros/library_seams.h"
#include "shell/shell_state.h"

namespace vrx {

ShellContext::ShellContext(machine::Machine& machine, ShellSeams seams, ContextSettings settings)
    : Context(machine, settings, library_seams()), shell_seams(seams) {}

ShellSeams standard_shell_seams() {
    // After a Setup choice the program-menu data is loaded again when the
    // Programs menu comes back, so that a change of keep_menus_resident
    // takes effect then.
    return ShellSeams{[](ShellContext& ctx) { return startup_read(ctx, &ctx.shell.startup_failure); },
                      [](ShellContext& ctx) {
                          setup_choice(ctx);
                          ctx.shell.menu_data_stale = true;
                      }};
}

}  // namespace vrx
