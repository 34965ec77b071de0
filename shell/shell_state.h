// The shell's own state: the program choices, the start-up flag and video
// mode, the menus' memory between calls, and the seams through which the
// start-up read of the setup and the Setup choice are reached.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lib/utilities/utilities_context.h"

namespace vrx {

struct ShellContext;

struct ShellState {
    int16_t current_program = 8;  // highlighted in the Programs menu / last started
    uint16_t startup_in_progress = 0;
    uint16_t saved_video_mode = 3;
    uint16_t backdrop_title_shown = 0;
    bool menu_data_stale = true;  // entry 501 and the resident menus need a reload
    int16_t system_choice = 1;    // kept between calls of the System menu
    // What ended a start that failed, told once the screen is restored: the
    // words of the message shown and the file's name, or empty.
    std::string startup_failure;
};

// Given once when the shell's context is made; a test may give its own.
struct ShellSeams {
    // Reads the setup file and runs the start-up configuration step; a
    // negative result ends the shell. Null: there is no configuration step.
    std::function<int(ShellContext&)> run_configuration;
    // The System menu's Setup choice. Null: the choice does nothing.
    std::function<void(ShellContext&)> run_setup;
};

// The start-up read of setup.$ and the Setup choice (lib/forms/setup_file.h).
ShellSeams standard_shell_seams();

// The library's context with the shell's own state beside it.
struct ShellContext : Context {
    ShellContext(machine::Machine& machine, ShellSeams seams = standard_shell_seams(),
                 ContextSettings settings = {});

    ShellState shell;
    const ShellSeams shell_seams;
};

}  // namespace vrx
