// Printer and serial ports on a host terminal device (a serial line).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <termios.h>

#include "platform/bios/port_targets.h"

namespace vrx::machine {

struct TtyTiming {
    int write_bound_ms = 500;    // a byte the line does not take within this is a time-out
    int receive_bound_ms = 500;  // how long a receive waits for a byte
};

// The line settings of a BIOS serial parameter byte, bit by bit:
//   bits 7-5  baud code 0-7: 110, 150, 300, 600, 1200, 2400, 4800, 9600
//   bits 4-3  parity: 00 or 10 none, 01 odd, 11 even
//   bit  2    stop bits: 0 one, 1 two
//   bits 1-0  data bits - 5
// Example: 0xE3 = 111 00 0 11 is 9600 baud, no parity, 1 stop bit, 8 data bits.
struct SerialLine {
    speed_t speed = B9600;
    int baud = 9600;
    enum class Parity { none, odd, even } parity = Parity::none;
    int stop_bits = 1;
    int data_bits = 8;
};
SerialLine decode_serial_parameters(uint8_t parameters);

// Puts the line's speed, parity, stop and data bits into the termios and
// leaves the rest of it as it is.
void set_serial_line(termios& t, const SerialLine& line);

// Opens the device (which must be a terminal) without making it the
// controlling terminal, in raw mode; on failure nullptr and a one-line error.
std::unique_ptr<PrinterTarget> make_tty_printer(const std::string& device, std::string& error);
std::unique_ptr<SerialTarget> make_tty_serial(const std::string& device, std::string& error);
std::unique_ptr<PrinterTarget> make_tty_printer(const std::string& device, const TtyTiming& timing,
                                                std::string& error);
std::unique_ptr<SerialTarget> make_tty_serial(const std::string& device, const TtyTiming& timing,
                                              std::string& error);

}  // namespace vrx::machine
