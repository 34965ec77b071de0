// Printer and serial devices for tests: a SimulatedDevice that a test sets
// up (ready or not, failing writes) and reads back (what was written).
#include "platform/bios/port_targets.h"

namespace vrx::machine {

namespace {

// A ready printer is selected and not busy; one that is off or offline
// keeps the BIOS waiting until it gives up (busy, time-out). A write that
// fails although the status looked ready reports an I/O error.
class SimulatedPrinter final : public PrinterTarget {
public:
    explicit SimulatedPrinter(SimulatedDevice& device) : device_(device) {}

    uint8_t init() override { return status(); }
    uint8_t status() override { return device_.ready ? printer_status::ready : printer_status::time_out; }
    uint8_t write(uint8_t byte) override {
        if (!device_.ready) return printer_status::time_out;
        if (device_.failing_writes > 0) {
            --device_.failing_writes;
            return printer_status::selected | printer_status::io_error;
        }
        device_.written.push_back(char(byte));
        return printer_status::ready;
    }

private:
    SimulatedDevice& device_;
};

// A ready line has its transmitter empty and the modem raising DSR, CTS and
// carrier; an unready one has no modem signals, so a send times out.
class SimulatedSerial final : public SerialTarget {
public:
    explicit SimulatedSerial(SimulatedDevice& device) : device_(device) {}

    uint16_t init(uint8_t parameters) override {
        device_.parameters.push_back(parameters);
        return status();
    }
    uint16_t status() override {
        uint16_t line = line_status();
        if (!device_.ready) return line;
        return line | serial_status::clear_to_send | serial_status::data_set_ready |
               serial_status::carrier_detect;
    }
    uint16_t send(uint8_t byte) override {
        if (!device_.ready) return line_status() | serial_status::time_out;
        if (device_.failing_writes > 0) {
            --device_.failing_writes;
            return line_status() | serial_status::time_out;
        }
        device_.written.push_back(char(byte));
        return line_status();
    }
    uint16_t receive() override {
        if (device_.to_receive.empty()) return line_status() | serial_status::time_out;
        uint8_t byte = uint8_t(device_.to_receive.front());
        device_.to_receive.erase(0, 1);
        return byte;  // no line errors to report
    }

private:
    uint16_t line_status() const {
        uint16_t line = serial_status::holding_empty | serial_status::shift_empty;
        if (!device_.to_receive.empty()) line |= serial_status::data_ready;
        return line;
    }

    SimulatedDevice& device_;
};

}  // namespace

std::unique_ptr<PrinterTarget> make_simulated_printer(SimulatedDevice& device) {
    return std::make_unique<SimulatedPrinter>(device);
}

std::unique_ptr<SerialTarget> make_simulated_serial(SimulatedDevice& device) {
    return std::make_unique<SimulatedSerial>(device);
}

}  // namespace vrx::machine
