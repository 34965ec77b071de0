// The end of a job on a printer channel, or on a serial port with a
// printer on it. A spooler given the job through a pipe takes it at once
// whether it can print it or not; only once the job is over does the
// printer say whether it went anywhere. So the port is asked at the end:
// a printer that is busy (a serial line without clear-to-send) is still
// taking the job, a printer's I/O error (a serial line whose device is no
// longer ready, data-set-ready down) tells that it was lost.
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
namespace ss = machine::serial_status;

enum class Finish { taken, busy, lost, aborted };

// Initialising the port ends the job, and starts over after a loss.
void end_the_job(OutputContext& ctx, uint16_t channel) {
    const uint8_t port = uint8_t(channel);
    if (ChannelKind(channel >> 8) == ChannelKind::printer) {
        ctx.machine.bios.printer_init(port);
    } else {
        ctx.machine.bios.serial_init(port, serial_parameter_byte(ctx.output.current_settings));
    }
}

Finish how_the_job_stands(OutputContext& ctx, uint16_t channel) {
    const uint8_t port = uint8_t(channel);
    if (ChannelKind(channel >> 8) == ChannelKind::printer) {
        const uint8_t status = ctx.machine.bios.printer_status(port);
        if (status & ps::io_error) return Finish::lost;
        return (status & ps::not_busy) && !(status & printer_trouble) ? Finish::taken : Finish::busy;
    }
    const uint16_t status = ctx.machine.bios.serial_status(port);
    if (!(status & ss::data_set_ready)) return Finish::lost;
    return status & ss::clear_to_send ? Finish::taken : Finish::busy;
}

// Waits while the printer is busy with the job, asking after each
// time-out; R waits again, a Ctrl-Break gives up at once.
Finish wait_for_the_job(OutputContext& ctx, uint16_t channel) {
    for (;;) {
        const uint16_t start_ticks = channel_ticks(ctx);
        for (;;) {
            const Finish now = how_the_job_stands(ctx, channel);
            if (now != Finish::busy) return now;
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
    const ChannelKind kind = ChannelKind(channel >> 8);
    if (kind == ChannelKind::printer || kind == ChannelKind::serial) {
        end_the_job(ctx, channel);
        while (!output.output_abort && wait_for_the_job(ctx, channel) == Finish::lost) {
            ask_device_retry(ctx);
            end_the_job(ctx, channel);
            if (output.output_abort) break;
            // The job again, kept anew as it goes.
            const std::string job = std::move(output.job_sent);
            output.job_sent.clear();
            for (char byte : job) channel_put_byte(ctx, channel, uint8_t(byte));
            end_the_job(ctx, channel);
        }
    }
    output.job_sent.clear();
}

}  // namespace vrx
