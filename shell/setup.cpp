// The start-up read of setup.$ and the Setup choice. The shell interprets
// none of the lines: it reads them, offers them for editing, writes them
// back and frees them; the configuration step gives them meaning.
#include "shell/setup.h"

#include "shell/shell_state.h"

#include <array>

#include "lib/core/context.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/files/status_line.h"
#include "lib/forms/form_fields.h"
#include "lib/screen/screen.h"
#include "lib/core/shared_data.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/resident_menus.h"

namespace vrx {

int run_configuration_step(Context& ctx, LineArray lines) {
    machine::FarPtr entry = load_overlay(ctx, configuration_entry);
    if (entry.is_null()) return -1;
    machine::CallResult r = call_with_values(ctx, entry, lines, {}, {});
    return r.ok ? int16_t(r.value.ax) : -1;
}

int startup_read(Context& ctx) {
    std::array<machine::FarPtr, setup_line_count> storage{};
    LineArray lines(storage);
    lines_clear(ctx, lines);
    int status = -1;
    if (read_line_file(ctx, "setup", DIR_SYSTEM, type_code::setup, lines) == 0)
        status = run_configuration_step(ctx, lines);
    lines_free(ctx, lines);
    return status;
}

void setup_choice(Context& ctx) {
    std::array<machine::FarPtr, setup_line_count> storage{};
    LineArray lines(storage);
    lines_clear(ctx, lines);
    const FileRequest request{"setup", "", DIR_SYSTEM, std::string(type_code::setup), "",
                              ctx.overlay.current_overlay_file, first_setup_page};
    if (edit_line_file(ctx, request, lines, uint16_t(edit_mode_keep_lines | 2)) != 27) {
        run_configuration_step(ctx, lines);
        // The step may have made another palette or macro file active.
        show_status_line(ctx, "");
    }
    lines_free(ctx, lines);
    clear_prompt_rows(ctx);
}

ShellSeams standard_shell_seams() {
    // After a Setup choice the program-menu data is loaded again when the
    // Programs menu comes back, so that a change of keep_menus_resident
    // takes effect then.
    return ShellSeams{[](ShellContext& ctx) { return startup_read(ctx); },
                      [](ShellContext& ctx) {
                          setup_choice(ctx);
                          ctx.shell.menu_data_stale = true;
                      }};
}

}  // namespace vrx
