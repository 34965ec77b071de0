// The one context of a running shell (or installer): all shell-wide state,
// grouped by subsystem, and the machine it runs on. Every library operation
// takes it as its first argument; there are no globals, so a test can run
// several shells side by side.
//
// Each member is a plain record declared in the state header of the
// subsystem that writes it (the floor it belongs to); this header is the
// one place that gathers them, and it holds data only. Code on one floor
// calls only the floors below it; where a lower floor must reach up (F1
// opening help in the key read, the recording keys, a menu's autohelp),
// it goes through the seams, which are given once when the context is made.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "lib/cache/file_cache_state.h"
#include "lib/core/context_settings.h"
#include "lib/core/message_state.h"
#include "lib/dialogs/help_state.h"
#include "lib/dialogs/menu_state.h"
#include "lib/files/file_state.h"
#include "lib/files/line_file_state.h"
#include "lib/files/status_line.h"
#include "lib/forms/file_list_state.h"
#include "lib/forms/form_state.h"
#include "lib/forms/table_field_state.h"
#include "lib/keys/keyboard_state.h"
#include "lib/output/output_state.h"
#include "lib/overlays/overlay_state.h"
#include "lib/palette/palette_state.h"
#include "lib/projects/project_state.h"
#include "lib/screen/screen_state.h"
#include "lib/utilities/file_utilities_state.h"
#include "platform/machine.h"

namespace vrx {

struct Context;

// What the key read and the menus reach of the floors above them. A null
// seam is a part the program leaves out: F1 then brings no help, the
// recording keys are ordinary keys, and menus show no autohelp.
struct ContextSeams {
    void (*show_help)(Context&) = nullptr;               // F1 in get_key
    bool (*read_autohelp_lines)(Context&, uint16_t location) = nullptr;  // a full-mode menu's lines
    // Ctrl-F10 and Alt-F10 in get_key (start and end a recording), and
    // every code get_key hands out while a recording runs.
    void (*recording_key)(Context&, uint16_t key) = nullptr;
    void (*record_code)(Context&, uint16_t code) = nullptr;
    // Where form pages come from: empty, the overlay loader's
    // load_menu_definition; a test may hand pages of its own.
    std::function<machine::FarPtr(Context&, std::string_view overlay_file, uint16_t number)> load_page;
    // F8 in a file column of a table: (the column's file type, values,
    // first line, step, maximum) -> the number of names stored. Empty: the
    // file list's pick_files.
    std::function<int(Context&, std::string_view, std::span<machine::FarPtr>, size_t, size_t, size_t)> pick_files;
};

struct Context {
    Context(machine::Machine& machine, ContextSettings settings = {}, ContextSeams seams = {})
        : machine(machine), settings(settings), seams(seams) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    machine::Machine& machine;
    const ContextSettings settings;
    const ContextSeams seams;

    // One member per subsystem; each struct is declared in its
    // subsystem's own state header.
    FileState files;
    LineFileState line_files;  // safe saving's backup settings
    FileListState file_list;
    ScreenState screen;
    MenuState menu;
    HelpState help;
    MessageState messages;
    KeyboardState keys;
    StatusState status;
    OverlayState overlay;  // the running program's overlay file and the loader
    FormState forms;       // forms and field checks
    TableState tables;     // table fields: the remembered cursor and thresholds
    OutputState output;    // the printer, output channels and device driver slots
    PaletteState palette;  // the active palette and a job's saved one
    UtilitiesState utilities;  // the Utilities menus' selections
    FileCacheState file_cache; // whole files kept in far memory for programs
    ProjectState projects;     // the image definition names last entered
};

}  // namespace vrx
