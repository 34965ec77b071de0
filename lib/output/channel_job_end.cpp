// The end of a job on a printer channel. A spooler given the job through a
// pipe takes it at once whether it can print it or not; only once the job
// is over does the printer say whether it went anywhere. So the printer is
// asked at the end: busy means the job is still being taken, an I/O error
// that it was lost.
//
// The channel keeps the job's bytes (job_sent) rather than the printer:
// the printer only tells that the job is gone, and it is the program that
// knows where a job begins and ends and that the user chose to retry it.
#include <string>

#include "lib/output/output_context.h"
#include "lib/output/channel_clock.h"
#include "lib/output/output_channel.h"

namespace vrx {

namespace {

namespace ps = machine::printer_status;

enum class Finish { taken, lost, aborted };

// Waits while the printer is busy with the job, asking after each
// time-out; R waits again, a Ctrl-Break gives up at once.
Finish wait_for_the_job(OutputContext& ctx, uint8_t port) {
    for (;;) {
        const uint16_t start_ticks = channel_ticks(ctx);
        for (;;) {
            const uint8_t status = ctx.machine.bios.printer_status(port);
            if (status & ps::io_error) return Finish::lost;
            if ((status & ps::not_busy) && !(status & printer_trouble)) return Finish::taken;
            if (!channel_still_in_time(ctx, start_ticks)) break;
        }
        if (ctx.output.output_abort) return Finish::aborted;  // a Ctrl-Break ended the wait
        ask_device_retry(ctx);
        if (ctx.output.output_abort) return Finish::aborted;
    }
}

}  // namespace

void end_channel_job(OutputContext& ctx, uint16_t channel) {
    OutputState& output = ctx.output;
    if (ChannelKind(channel >> 8) == ChannelKind::printer) {
        const uint8_t port = uint8_t(channel);
        // Initialising the port ends the job, and starts over after a loss.
        ctx.machine.bios.printer_init(port);
        while (!output.output_abort && wait_for_the_job(ctx, port) == Finish::lost) {
            ask_device_retry(ctx);
            ctx.machine.bios.printer_init(port);
            if (output.output_abort) break;
            // The job again, kept anew as it goes.
            const std::string job = std::move(output.job_sent);
            output.job_sent.clear();
            for (char byte : job) channel_put_byte(ctx, channel, uint8_t(byte));
            ctx.machine.bios.printer_init(port);
        }
    }
    output.job_sent.clear();
}

}  // namespace vrx
