// The machine's configuration, read from the environment so that every
// program's own command line stays as the programs define it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/config_faults.h"

namespace vrx::machine {

// console: programs that use standard input and output only (chosen by
// the program, never by the environment).
enum class FrontendKind { terminal, headless, console };

// How <dump> writes the screen: the text with its attribute layer
// (screen-NNN.txt), or a picture with its colours (screen-NNN.svg).
enum class ScreenFormat { text, svg };

struct DriveMapping {
    char letter = 'C';      // upper case, A to Z
    std::string host_root;  // absolute host directory (of the first diskette of a set)
    // A drive that takes diskettes: one absolute host directory per
    // diskette, in the order given, the first in the drive at start.
    // Empty for a fixed drive.
    std::vector<std::string> diskettes;
};

struct Config {
    std::vector<DriveMapping> drives;  // at least C:
    char current_drive = 'C';  // the drive current at start (VRX_START_DRIVE)
    FrontendKind frontend = FrontendKind::terminal;
    std::string key_script;       // host path of a key script; empty: none
    std::string screen_dump_dir;  // where <dump> writes screens; empty: standard error
    ScreenFormat screen_format = ScreenFormat::text;  // VRX_SCREEN_FORMAT
    // Host targets of the printer and serial ports ("" = port absent).
    std::array<std::string, 3> printer_targets;
    std::array<std::string, 4> serial_targets;
    uint16_t arena_kib = 0;  // DOS memory arena size; 0 = all up to video memory
    bool bell = true;        // beeps ring the terminal bell
    bool blink = false;      // attribute bit 7 blinks instead of a bright background
    int esc_delay_ms = 35;   // how long a lone ESC waits for a sequence to follow
    FaultList faults;        // drive faults from VRX_FAULTS; each drive is mapped
};

struct ConfigResult {
    std::optional<Config> config;
    std::string error;  // one line, set when config is empty
};

// Reads VRX_DRIVES, VRX_FRONTEND, VRX_KEYS, VRX_SCREENS, VRX_SCREEN_FORMAT, VRX_LPT1..3,
// VRX_COM1..4, VRX_MEMORY, VRX_BELL, VRX_BLINK, VRX_FAULTS, VRX_START_DRIVE
// and ESCDELAY. start_dir is the
// directory the program was started in, the default root of C:.
ConfigResult config_from_environment(const std::string& start_dir);

// The same from explicit name and value pairs (unset names are absent), for
// tests and for config_from_environment itself.
ConfigResult parse_config(const std::string& start_dir,
                          const std::vector<std::pair<std::string, std::string>>& vars);

}  // namespace vrx::machine
