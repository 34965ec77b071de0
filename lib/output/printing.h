// The printing layer: the printouts of file lists, palettes and macro files
// all start, send their text and stop through these.
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx {

struct Context;

// "Press ENTER to begin printing, or ESC to cancel": 1 when printing has
// started, 0 when the user cancelled.
int confirm_printing(Context& ctx);
// Makes the setup's printer the current output channel and opens it; the
// result of open_channel.
uint16_t start_printing(Context& ctx);
// Sends text on the current channel, a CR before every LF. A break seen
// first sends a form feed and sets output_abort, after which nothing goes.
void print_text(Context& ctx, std::string_view text);
// A whole printout through print_text a line at a time, so that a break is
// noticed within it, not only before it.
void print_lines(Context& ctx, std::string_view text);
// Ends the printout's job on the current channel (end_channel_job): a
// printer that loses the job is asked about, and R prints it again.
void end_printing(Context& ctx);

}  // namespace vrx
