// The terminal front-end: the machine's screen drawn in the user's terminal
// and the terminal's keys delivered as BIOS key codes.
//
// Keys that desktop terminals keep for themselves (F1, F10, Shift-F10,
// Ctrl-F10, Alt-F10) can be typed with the prefix key Ctrl-] followed by a
// digit 1..9, 0 for F1..F10; s, c or a typed between the prefix and the
// digit add Shift, Ctrl or Alt to that one key. Ctrl-] twice gives Ctrl-]
// itself. Ctrl-] d shows the diskette line on the last row: which
// diskette is in a drive that takes diskettes, and another one put in
// (see DisketteChooser).
#pragma once

#include <memory>

#include "platform/frontend/frontend.h"

namespace vrx::machine {

// Opens /dev/tty and reads the terminal's capabilities; on failure prints
// one line on standard error and gives null.
std::unique_ptr<Frontend> make_terminal_frontend(const Config& config);

}  // namespace vrx::machine
