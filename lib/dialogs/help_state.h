// The help switches and the screen buffer that help saves the screen in.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"

namespace vrx {

struct HelpState {
    uint16_t help_enabled = 1;      // 0 turns F1 into an error buzz
    uint16_t autohelp_enabled = 0;  // autohelp on full-mode menus
    uint16_t description_lines_enabled = 1;
    machine::FarPtr help_screen_buffer;  // 4096 bytes, allocated at start-up
    // Copies of the autohelp lines of the menu being shown (line i belongs
    // to item i + 1), far heap strings; published only when all of the
    // location's lines were read.
    std::array<machine::FarPtr, 20> autohelp_lines{};
    bool autohelp_published = false;
    // A program's far array of far pointers to its description texts, for
    // numbers 0x100 and up; null while no program set one.
    machine::FarPtr program_description_table;
};

}  // namespace vrx
