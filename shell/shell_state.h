// The shell's own state: the running program's overlay file, the program
// choices, the start-up buffers, and the seams through which the setup
// step is reached.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/memory.h"

namespace vrx {

struct Context;

struct ShellState {
    std::string current_overlay_file = "ovsystem";  // up to 12 characters
    int16_t current_program = 8;  // highlighted in the Programs menu / last started
    int16_t option_choice = 8;    // selection of the "Select option: " menu
    uint16_t startup_in_progress = 0;
    uint16_t saved_video_mode = 3;
    machine::FarPtr work_screen_buffer;  // 4096 bytes
    machine::FarPtr fixup_buffer;        // 2200 bytes for the overlay loader's fix-up lists
    std::array<uint16_t, 2> overlay_tag{};  // every overlay file must carry these
    uint16_t backdrop_title_shown = 0;
    bool menu_data_stale = true;  // entry 501 and the resident menus need a reload
    int16_t system_choice = 1;    // kept between calls of the System menu

    // Reads the setup file and runs the start-up configuration step; a
    // negative result ends the shell. Null: there is no configuration step.
    std::function<int(Context&)> run_configuration;
    // The System menu's Setup choice. Null: the choice does nothing.
    std::function<void(Context&)> run_setup;
};

}  // namespace vrx
