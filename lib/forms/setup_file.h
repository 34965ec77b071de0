// The setup file: its read at start-up, handed to the configuration step
// (entry 11 of the current overlay file), and the System menu's Setup
// choice that edits it on the form pages from 501 and runs the step again.
// Which line holds what: lib/core/setup_lines.h.
#pragma once

#include <cstdint>
#include <string>

#include "lib/core/far_memory.h"

namespace vrx {

struct FormsContext;

inline constexpr uint16_t configuration_entry = 11;
inline constexpr uint16_t first_setup_page = 501;

// Reads setup.$ (exactly 100 lines, from the system directory) and calls
// the configuration step with them; its status, or -1 when the file or the
// step cannot be had. Negative ends start-up; then, when failure is given,
// it receives what stopped it: the words of the message the user saw and
// the file's name ("Incorrect file size: setup.$").
int startup_read(FormsContext& ctx, std::string* failure = nullptr);

// Edits setup.$ (mode 0x8002) and, unless the user cancelled, runs the
// configuration step on the edited lines.
void setup_choice(FormsContext& ctx);

// Calls entry 11 of the current overlay file with the lines as a far array
// of line pointers; -1 when it cannot be loaded or called.
int run_configuration_step(FormsContext& ctx, LineArray lines);

}  // namespace vrx
