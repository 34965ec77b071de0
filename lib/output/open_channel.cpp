// Opening an output channel: each kind readies its device its own way.
#include "lib/output/output_context.h"
#include "lib/output/output_channel.h"

namespace vrx {

namespace {

// Line status bits that mean the port is unusable after initialising:
// time-out, break, framing, parity and overrun errors.
constexpr uint16_t serial_trouble = machine::serial_status::time_out |
                                    machine::serial_status::break_detect |
                                    machine::serial_status::framing_error |
                                    machine::serial_status::parity_error |
                                    machine::serial_status::overrun;  // 0x9E00

constexpr uint16_t device_raw_mode = 0x20;  // device information: no ^C, ^S, ^P, ^Z handling

uint16_t open_printer(OutputContext& ctx, uint8_t port) {
    return (ctx.machine.bios.printer_status(port) & printer_trouble) ? channel_failed : 0;
}

uint16_t open_serial(OutputContext& ctx, uint8_t port, const SerialSettings& settings) {
    machine::Bios& bios = ctx.machine.bios;
    uint16_t status = bios.serial_init(port, serial_parameter_byte(settings));
    if (status & serial_trouble) return channel_failed;
    // Bytes that arrived before the job are no answer to anything it sends.
    while (status & machine::serial_status::data_ready) {
        bios.serial_receive(port);
        status = bios.serial_status(port);
    }
    return 0;
}

// Raw mode, so that DOS passes every byte to the device as it is. DOS takes
// only the low byte of the device information back.
uint16_t open_dos_handle(OutputContext& ctx, uint8_t handle) {
    machine::Dos& dos = ctx.machine.dos;
    machine::DosResult<uint16_t> info = dos.ioctl_get_info(handle);
    if (!info.ok()) return channel_failed;
    uint16_t raw = uint16_t((info.value & 0x00FF) | device_raw_mode);
    return dos.ioctl_set_info(handle, raw).ok() ? 0 : channel_failed;
}

}  // namespace

uint8_t serial_parameter_byte(const SerialSettings& settings) {
    uint8_t parity = settings.parity == 2 ? 3 : settings.parity;
    return uint8_t((settings.baud_code & 0x07) << 5 | (parity & 0x03) << 3 |
                   ((settings.stop_bits - 1) & 0x01) << 2 | ((settings.data_bits - 5) & 0x03));
}

uint16_t open_channel(OutputContext& ctx, uint16_t channel, const SerialSettings& settings) {
    ctx.output.output_abort = 0;
    ctx.output.job_sent.clear();
    uint8_t port = uint8_t(channel);
    switch (ChannelKind(channel >> 8)) {
    case ChannelKind::printer: return open_printer(ctx, port);
    case ChannelKind::serial: return open_serial(ctx, port, settings);
    case ChannelKind::dos_handle: return open_dos_handle(ctx, port);
    }
    return channel_failed;
}

void set_output_timeout(OutputContext& ctx, uint16_t ticks) { ctx.output.output_timeout_ticks = ticks; }

}  // namespace vrx
