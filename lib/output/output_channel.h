// Output channels: bytes, strings and buffers sent to a printer port, a
// serial port or a DOS device, each byte waiting a limited time for its
// device and the user asked to retry or abort when it stays unready.
#pragma once

#include "lib/output/serial_settings.h"

#include <cstdint>

#include "platform/memory.h"

namespace vrx {

struct OutputContext;

// A channel is a 16-bit descriptor: kind in the high byte, port (0 = LPT1
// or COM1) or DOS handle in the low byte.
enum class ChannelKind : uint8_t {
    printer = 1,     // BIOS printer services
    serial = 2,      // BIOS serial services
    dos_handle = 3,  // a DOS handle, normally on a character device
};

constexpr uint16_t output_channel(ChannelKind kind, uint8_t port) {
    return uint16_t(uint16_t(kind) << 8 | port);
}

// Printer status bits that keep a byte from the printer: time-out, I/O
// error, out of paper.
inline constexpr uint8_t printer_trouble = 0x29;

// What opening or writing gives for a channel that cannot be used.
inline constexpr uint16_t channel_failed = 0x8000;


// The BIOS serial parameter byte: baud in bits 7-5, parity in 4-3 (even is
// 3 there), stop bits less one in bit 2, data bits less five in 1-0.
// Example: 9600 baud, no parity, 8 data bits, 1 stop bit: 7, 0, 8, 1 -> 0xE3.
uint8_t serial_parameter_byte(const SerialSettings& settings);

// Starts a job on the channel (clears output_abort) and readies its
// device: 0, or channel_failed without any question when the device
// reports an error or the kind is unknown. A serial port is initialised
// with the settings and whatever it had received is thrown away; a DOS
// handle's device is put into raw mode.
// "Output device not ready, retry or abort? (R/A)": any key but R sets
// output_abort.
void ask_device_retry(OutputContext& ctx);

uint16_t open_channel(OutputContext& ctx, uint16_t channel, const SerialSettings& settings = {});

// Each returns at once, sending nothing, while output_abort is set;
// otherwise 0 after the bytes went (or the user aborted on the way), or
// channel_failed for an unknown kind. The string goes up to its zero, the
// buffer for count bytes.
uint16_t channel_put_byte(OutputContext& ctx, uint16_t channel, uint8_t byte);
uint16_t channel_put_string(OutputContext& ctx, uint16_t channel, machine::FarPtr string);
uint16_t channel_put_bytes(OutputContext& ctx, uint16_t channel, machine::FarPtr buffer, uint16_t count);

// Ends the job that open_channel began. A printer port, or a serial port
// (with its settings), is initialised, which hands a job held for a
// spooler over to it, and the job waits, as a byte does, while the printer
// is busy with it (a serial line without clear-to-send): the question when
// it is still busy after the time-out, R waiting again. A printer that
// then reports an I/O error (a serial line without data-set-ready) has
// lost the job: the question at once, and R sends the whole job again (and
// waits for its end anew). After an abort the port is initialised, nothing
// asked. A DOS device has no end to wait for.
void end_channel_job(OutputContext& ctx, uint16_t channel);

// The ticks a byte may wait for its device (output_timeout_ticks).
void set_output_timeout(OutputContext& ctx, uint16_t ticks);

}  // namespace vrx
