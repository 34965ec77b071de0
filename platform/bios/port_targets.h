// The devices behind the BIOS printer and serial services: host targets
// chosen in the configuration, or simulated devices for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vrx::machine {

// BIOS printer status bits (INT 17h, AH on return).
namespace printer_status {
inline constexpr uint8_t time_out = 0x01;
inline constexpr uint8_t io_error = 0x08;
inline constexpr uint8_t selected = 0x10;
inline constexpr uint8_t out_of_paper = 0x20;
inline constexpr uint8_t acknowledge = 0x40;
inline constexpr uint8_t not_busy = 0x80;
inline constexpr uint8_t ready = not_busy | selected;  // 0x90
}  // namespace printer_status

// BIOS serial status (INT 14h): line status in the high byte, modem status
// in the low byte.
namespace serial_status {
inline constexpr uint16_t data_ready = 0x0100;
inline constexpr uint16_t overrun = 0x0200;
inline constexpr uint16_t parity_error = 0x0400;
inline constexpr uint16_t framing_error = 0x0800;
inline constexpr uint16_t break_detect = 0x1000;
inline constexpr uint16_t holding_empty = 0x2000;
inline constexpr uint16_t shift_empty = 0x4000;
inline constexpr uint16_t time_out = 0x8000;
inline constexpr uint16_t clear_to_send = 0x0010;
inline constexpr uint16_t data_set_ready = 0x0020;
inline constexpr uint16_t carrier_detect = 0x0080;
}  // namespace serial_status

class PrinterTarget {
public:
    virtual ~PrinterTarget() = default;
    virtual uint8_t init() = 0;                 // status after initialising
    virtual uint8_t status() = 0;
    virtual uint8_t write(uint8_t byte) = 0;    // status after the byte
};

class SerialTarget {
public:
    virtual ~SerialTarget() = default;
    virtual uint16_t init(uint8_t parameters) = 0;  // line and modem status
    virtual uint16_t send(uint8_t byte) = 0;        // line status in the high byte
    virtual uint16_t receive() = 0;                 // line status high, byte low
    virtual uint16_t status() = 0;                  // line and modem status
};

// A printer or serial device for tests: ready or not, failing a number of
// writes, capturing what was written.
struct SimulatedDevice {
    bool ready = true;          // false: time-out (printer), no clear-to-send (serial)
    int failing_writes = 0;     // the next n writes fail although the status looked ready
    std::string written;        // every byte accepted
    std::vector<uint8_t> parameters;  // serial: every init byte, in order
    std::string to_receive;     // serial: bytes waiting to be read
};

std::unique_ptr<PrinterTarget> make_simulated_printer(SimulatedDevice& device);
std::unique_ptr<SerialTarget> make_simulated_serial(SimulatedDevice& device);

// A target from its configuration text; empty text: the port is absent
// (nullptr with no error). On a bad text, nullptr and a one-line error.
std::unique_ptr<PrinterTarget> make_printer_target(std::string_view setting, std::string& error);
std::unique_ptr<SerialTarget> make_serial_target(std::string_view setting, std::string& error);

}  // namespace vrx::machine
