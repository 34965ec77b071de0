// The start every program on the library makes, the shell's and the
// installer's alike: the overlay files' tag, the Ctrl-Break and critical
// error handlers, the screen's operation table, the video mode as found, a
// clear screen without a cursor, and the program buffers.
#pragma once

#include <cstdint>
#include <functional>

namespace vrx {

struct OverlaysContext;

struct ProgramStart {
    uint16_t video_mode = 3;    // as found: the program sets it back at its end
    bool buffers_made = false;  // false: one could not be had (the user has been told)
};

// first_screen, when given, is drawn on the clear screen before the
// buffers are made, so that a warning about memory shows over it. The
// buffers made stay until free_program_buffers, whatever the result.
ProgramStart start_program(OverlaysContext& ctx, const std::function<void(OverlaysContext&)>& first_screen = {});

}  // namespace vrx
