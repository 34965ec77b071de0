// The one context of a running shell (or installer): all shell-wide state,
// grouped by subsystem, and the machine it runs on. Every library operation
// takes it as its first argument; there are no globals, so a test can run
// several shells side by side.
#pragma once

#include "lib/context_settings.h"
#include "lib/files/file_list_state.h"
#include "lib/files/file_state.h"
#include "lib/files/file_utilities_state.h"
#include "lib/files/status_line.h"
#include "lib/macros/keyboard_state.h"
#include "lib/output/output_state.h"
#include "lib/palette/palette_state.h"
#include "lib/screen/form_state.h"
#include "lib/screen/help_state.h"
#include "lib/screen/menu_state.h"
#include "lib/screen/message_state.h"
#include "lib/screen/screen_state.h"
#include "lib/screen/table_field_state.h"
#include "shell/overlay_state.h"
#include "shell/shell_state.h"
#include "platform/machine.h"

namespace vrx {

struct Context {
    Context(machine::Machine& machine, ContextSettings settings = {})
        : machine(machine), settings(settings) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    machine::Machine& machine;
    ContextSettings settings;

    // One member per subsystem; each struct is declared in its
    // subsystem's own state header.
    FileState files;
    FileListState file_list;
    ScreenState screen;
    MenuState menu;
    HelpState help;
    MessageState messages;
    KeyboardState keys;
    StatusState status;
    ShellState shell;
    OverlayState overlay;
    FormState forms;  // forms, checks, line files and the setup
    TableState tables;  // table fields: the remembered cursor and thresholds
    OutputState output;  // output channels and device driver slots
    PaletteState palette;  // the active palette and a job's saved one
    UtilitiesState utilities;  // the Utilities menus and the printing layer
};

}  // namespace vrx
