// The installer: puts the system onto a fixed disk or a set of working
// diskettes from the distribution diskettes, chooses the device drivers and
// writes the first setup file.
//
// It runs on the library, as the shell does, with the installer's
// settings (no macro playback or recording, lenient field checks), and
// links no part of the shell. Its source drive serves as the system
// directory and its target drive as the data directory, so every name the
// library completes goes to the right diskette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/install/device_list.h"
#include "lib/core/setup_lines.h"

namespace vrx {

// What install_system derives from the answers.
struct InstallerState {
    std::string source_drive = "A:", target_drive = "C:";
    bool drivers_only = false;
    bool working_diskettes = false;  // never in a drivers-only installation
    bool words = false, graphs = false, layout = false, art = false;
    // By device class; no_device (99) for a class left out. The META
    // places are not numbers the user chose.
    std::array<int16_t, device_class_count> device_numbers{};
    std::vector<std::string> font_list;  // at most 20 names
    std::array<std::string, device_class_count> drivers;  // driver file names
};

struct InstallerContext : Context {
    explicit InstallerContext(machine::Machine& machine);
    InstallerState install;
    // The entries of each device class, as far strings, for the device
    // choice fields of the pages (empty lists when no device list was
    // found beside ovinstal).
    std::array<std::vector<machine::FarPtr>, device_class_count> device_names;
};

// The program: title, key, pages, installation. Gives the exit status:
// installer_finished when an installation ended with its success
// message, installer_not_finished when the installer could not start, the
// user left it, or a step stopped it.
inline constexpr int installer_finished = 0;
inline constexpr int installer_not_finished = 1;
int run_installer(InstallerContext& ctx);

// Step 1 of install_system: the state from the answers; answer 15 becomes
// "1" when Art is installed without an input device, answer 19 "1" on
// working diskettes.
void derive_install_state(InstallerContext& ctx, LineArray answers);

// The 100 setup lines a new installation starts with.
std::array<std::string, setup_line::count> first_setup_lines(InstallerContext& ctx, LineArray answers);

// True when the installation went to its end and said so ("System
// installed successfully", "Drivers installed successfully").
bool install_system(InstallerContext& ctx, LineArray answers);

// The text on the message row with the attention beep; then Enter gives
// 1, ESC or a Ctrl-Break typed at the prompt 0, every other key the error
// buzz. A Ctrl-Break typed before the prompt showed is forgotten.
int wait_for_enter(Context& ctx, std::string_view text);

// Copies one file from the source drive to the target drive (an empty
// target: the same name). 1 when the installation may go on.
int install_copy(InstallerContext& ctx, std::string_view source, std::string_view target = {});

// One program ("ART", "GRAPHS", "LAYOUT", "WORDS") from its diskette:
// 1 when every file went over.
int copy_program_files(InstallerContext& ctx, std::string_view name);

// The font list from fonts.$ on the source drive; false (after message 30)
// when it cannot be read as 20 lines.
bool read_font_list(InstallerContext& ctx);

// The chosen data directory as it is created: C:\CHARTS as typed,
// \CHARTS on the target drive, C:\CHARTS\ without its final backslash;
// empty when none was given.
std::string data_directory_path(const InstallerContext& ctx, std::string_view answer);

// Where an empty answer takes what its page showed: the default choice or
// text of the field, the current drive for the source drive.
void take_page_defaults(Context& ctx, LineArray answers);

// The device choice fields: reads the device list beside ovinstal and
// makes the installer's field editor list its entries. False when a list
// is there but cannot be read (the user has been told): no installation
// can be made from it.
bool install_device_fields(InstallerContext& ctx);
void free_device_names(InstallerContext& ctx);

}  // namespace vrx
