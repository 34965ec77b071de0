// The clock of the output channels' waits: a device is waited for a number
// of BIOS ticks (output_timeout_ticks) before the user is asked.
#pragma once

#include <cstdint>

namespace vrx {

struct OutputContext;

// The BIOS tick count, its low 15 bits.
uint16_t channel_ticks(OutputContext& ctx);

// Whether a wait begun at start_ticks may go on (ticks counted modulo
// 32768). On a PC the keyboard interrupt would have noted a Ctrl-Break
// meanwhile; here the front-end hands it over, and the DOS call delivers it
// to the program's break handler. A break so noted (break_request) ends the
// wait at once and aborts the job (output_abort), as A at the question
// would: the user asked the printout to stop, and a device that is not
// there would otherwise hold it for the whole time-out.
bool channel_still_in_time(OutputContext& ctx, uint16_t start_ticks);

}  // namespace vrx
