// run_shell: start-up, the main loop over the Programs menu, and the exit.
//
// The setup file and configuration step are reached through the
// run_configuration seam of the shell's context; while it is empty that
// step is left out.
#include "shell/shell.h"

#include "shell/shell_state.h"
#include "lib/utilities/utilities_context.h"
#include "lib/overlays/program_buffers.h"
#include "lib/overlays/program_start.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/utilities/file_utilities.h"
#include "lib/files/status_line.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/keyboard.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/forms/table_field.h"
#include "lib/overlays/overlay_loader.h"
#include "shell/program_launch.h"
#include "lib/overlays/program_names.h"
#include "lib/overlays/resident_menus.h"
#include "shell/title_screen.h"
#include "lib/dialogs/help_location.h"
#include "lib/overlays/overlay_changes.h"
#include "lib/screen/screen_changes.h"

namespace vrx {

namespace {


constexpr int menu_data_entry = 501;

// Asks for the SYSTEM diskette until "ovsystem" is in the system
// directory; false on ESC.
bool wait_for_system_diskette(ShellContext& ctx) {
    while (file_exists(ctx, ctx.overlay.current_overlay_file, DIR_SYSTEM, "") == 0) {
        attention_beep(ctx);
        show_message(ctx, "Place SYSTEM diskette in drive, press any key");
        if (read_key(ctx) == key::esc) {
            ctx.shell.startup_failure = "File not found: " + ctx.overlay.current_overlay_file;
            return false;
        }
    }
    return true;
}

bool start_up(ShellContext& ctx) {
    ShellState& shell = ctx.shell;
    shell.startup_in_progress = 1;
    const ProgramStart started = start_program(ctx);
    shell.saved_video_mode = started.video_mode;
    if (!started.buffers_made) {
        shell.startup_failure = "Insufficient memory";
        return false;
    }
    // F8 in file fields and file columns picks from the file list.
    install_file_pick_hooks(ctx);
    set_overlay_file(ctx, "ovsystem");
    if (!wait_for_system_diskette(ctx)) return false;
    if (ctx.shell_seams.run_configuration && ctx.shell_seams.run_configuration(ctx) < 0) {
        if (shell.startup_failure.empty()) shell.startup_failure = "The start-up configuration failed";
        return false;
    }
    shell.startup_in_progress = 0;
    shell.menu_data_stale = true;
    return true;
}

void reload_menu_data(ShellContext& ctx) {
    // Entry 501 points the program names at the shell's name slots; it is
    // loaded, not called.
    set_overlay_file(ctx, "ovsystem");
    load_overlay(ctx, menu_data_entry);
    if (ctx.overlay.keep_menus_resident)
        preload_resident_menus(ctx, "ovsystem", ctx.overlay.resident_menu_numbers,
                               ctx.overlay.resident_menu_reserve);
    ctx.shell.menu_data_stale = false;
}

// "Do you wish to quit?" until Y or N; ESC buzzes and asks again.
bool user_quits(ShellContext& ctx) {
    clear_prompt_rows(ctx);
    for (;;) {
        uint16_t answer = ask_yes_no(ctx, "Do you wish to quit?");
        if (answer == 1) return true;
        if (answer == 2) return false;
        error_buzz(ctx);
    }
}

void exit_steps(ShellContext& ctx) {
    clear_screen(ctx);
    set_video_mode(ctx, ctx.shell.saved_video_mode);
    free_program_buffers(ctx);
}

}  // namespace

int run_shell(ShellContext& ctx) {
    ShellState& shell = ctx.shell;
    const bool started = start_up(ctx);
    if (started) {
        for (;;) {
            set_overlay_file(ctx, "ovsystem");
            if (shell.menu_data_stale) reload_menu_data(ctx);
            show_title_screen(ctx);
            clear_prompt_rows(ctx);
            show_status_line(ctx, "");
            set_menu_depth(ctx, 0);
            std::vector<std::string> names = program_names(ctx, 8);
            uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, "Programs: ", shell.current_program, names);
            if (key == key::esc || key == key::f10) {
                if (user_quits(ctx)) break;
                continue;
            }
            if (shell.current_program == 8) {
                system_menu(ctx);
                continue;
            }
            if (launch_programs(ctx) == AfterProgram::end_shell) break;
        }
    }
    exit_steps(ctx);
    return started ? 0 : 1;
}

}  // namespace vrx
