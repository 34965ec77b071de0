// Writing to an output channel: every byte waits for its device with a
// time-out and a few write attempts, and the user decides when it fails.
//
// One byte:
//   1. start the time-out (the BIOS tick count, low 15 bits); 3 attempts
//   2. aborted: give up
//   3. not ready: go on waiting until the time-out has run (ticks counted
//      modulo 32768), then ask and start again at 1; a Ctrl-Break meanwhile
//      aborts the job at once
//   4. write; done, or one attempt less: restart the time-out and go to 2,
//      after the third failure ask and start again at 1
// "R" at the question leaves output_abort clear, so the byte starts again;
// any other answer sets it and step 2 gives up.
#include <array>

#include "lib/output/output_context.h"
#include "lib/output/channel_clock.h"
#include "lib/output/output_channel.h"
#include "lib/dialogs/questions.h"

namespace vrx {

namespace {

constexpr int write_attempts = 3;

constexpr uint8_t dos_output_ready = 0xFF;

bool known_kind(uint16_t channel) {
    uint8_t kind = uint8_t(channel >> 8);
    return kind >= uint8_t(ChannelKind::printer) && kind <= uint8_t(ChannelKind::dos_handle);
}

bool device_ready(OutputContext& ctx, uint16_t channel) {
    uint8_t port = uint8_t(channel);
    switch (ChannelKind(channel >> 8)) {
    case ChannelKind::printer: return !(ctx.machine.bios.printer_status(port) & printer_trouble);
    case ChannelKind::serial:
        return ctx.machine.bios.serial_status(port) & machine::serial_status::clear_to_send;
    case ChannelKind::dos_handle: {
        machine::DosResult<uint8_t> status = ctx.machine.dos.ioctl_output_status(port);
        return status.ok() && status.value == dos_output_ready;
    }
    }
    return false;
}

bool device_write(OutputContext& ctx, uint16_t channel, uint8_t byte) {
    uint8_t port = uint8_t(channel);
    switch (ChannelKind(channel >> 8)) {
    case ChannelKind::printer: return !(ctx.machine.bios.printer_write(port, byte) & printer_trouble);
    case ChannelKind::serial:
        return !(ctx.machine.bios.serial_send(port, byte) & machine::serial_status::time_out);
    case ChannelKind::dos_handle: {
        std::array<uint8_t, 1> one{byte};
        return ctx.machine.dos.write(port, one).ok();
    }
    }
    return false;
}

// A printer's job (on a printer or a serial port) is kept as it goes, so
// that the job can be sent again when the printer loses it at its end
// (end_channel_job).
void note_sent(OutputContext& ctx, uint16_t channel, uint8_t byte) {
    const ChannelKind kind = ChannelKind(channel >> 8);
    if (kind == ChannelKind::printer || kind == ChannelKind::serial) ctx.output.job_sent.push_back(char(byte));
}

void send_one_byte(OutputContext& ctx, uint16_t channel, uint8_t byte) {
    for (;;) {  // step 1, again after each question
        uint16_t start_ticks = channel_ticks(ctx);
        int attempts_left = write_attempts;
        bool ask = false;
        while (!ask) {
            if (ctx.output.output_abort) return;
            if (!device_ready(ctx, channel)) {
                ask = !channel_still_in_time(ctx, start_ticks);
            } else if (device_write(ctx, channel, byte)) {
                note_sent(ctx, channel, byte);
                return;
            } else if (--attempts_left > 0) {
                start_ticks = channel_ticks(ctx);
            } else {
                ask = true;
            }
        }
        if (ctx.output.output_abort) return;  // a Ctrl-Break ended the wait
        ask_device_retry(ctx);
    }
}

}  // namespace

uint16_t channel_put_byte(OutputContext& ctx, uint16_t channel, uint8_t byte) {
    if (ctx.output.output_abort) return 0;
    if (!known_kind(channel)) return channel_failed;
    send_one_byte(ctx, channel, byte);
    return 0;
}

uint16_t channel_put_string(OutputContext& ctx, uint16_t channel, machine::FarPtr string) {
    if (ctx.output.output_abort) return 0;
    if (!known_kind(channel)) return channel_failed;
    const machine::Memory& memory = ctx.machine.memory;
    // A string ends within its segment at the latest.
    for (uint16_t i = 0; i < 0xFFFF && !ctx.output.output_abort; ++i) {
        uint8_t byte = memory.read8(string.plus(i));
        if (byte == 0) break;
        send_one_byte(ctx, channel, byte);
    }
    return 0;
}

uint16_t channel_put_bytes(OutputContext& ctx, uint16_t channel, machine::FarPtr buffer, uint16_t count) {
    if (ctx.output.output_abort) return 0;
    if (!known_kind(channel)) return channel_failed;
    const machine::Memory& memory = ctx.machine.memory;
    for (uint16_t i = 0; i < count && !ctx.output.output_abort; ++i)
        send_one_byte(ctx, channel, memory.read8(buffer.plus(i)));
    return 0;
}

}  // namespace vrx
