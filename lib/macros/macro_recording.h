// Macro recording: Ctrl-F10 asks for the key to define and starts it,
// Alt-F10 stores the recorded codes as that key's macro and saves the
// table to the active macro file, and every code that get_key hands out
// in between goes into the recording buffer.
#pragma once

#include <cstdint>

namespace vrx {

struct FormsContext;

void start_recording(FormsContext& ctx);
void end_recording(FormsContext& ctx);
// Ctrl-F10 starts a recording, Alt-F10 ends it; the key read's seam.
void recording_key(FormsContext& ctx, uint16_t key);
// Appends a code to the recording, if one runs; refused with message 36
// once the buffer holds 52 codes or its names are 52 characters wide.
void record_code(FormsContext& ctx, uint16_t code);

// Shows a macro message by number on the status row instead of the error
// row, keeps the cursor save slots across it and redraws the status line.
void show_macro_message(FormsContext& ctx, uint16_t number);

}  // namespace vrx
