// The buffers a program on the library keeps for its whole run: the work
// screen buffer, the help screen buffer and the overlay loader's fix-up
// buffer. The shell and the installer make them at their start and give
// them back at their end.
#pragma once

namespace vrx {

struct OverlaysContext;

inline constexpr unsigned screen_buffer_bytes = 4096, fixup_buffer_bytes = 2200;

// false when one could not be had (the user has been told); those made stay
// until free_program_buffers.
bool allocate_program_buffers(OverlaysContext& ctx);
void free_program_buffers(OverlaysContext& ctx);

}  // namespace vrx
