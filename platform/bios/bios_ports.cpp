// The BIOS printer (INT 17h) and serial (INT 14h) services over the devices
// attached to the ports; the data area lists the ports that are fitted.
#include "platform/bios/bios.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// Port base addresses a PC BIOS records for the fitted ports (0040:0000 for
// COM1-4, 0040:0008 for LPT1-3), and the equipment bits that count them.
constexpr uint16_t bda_serial_bases = 0x00, bda_printer_bases = 0x08;
constexpr uint16_t serial_bases[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
constexpr uint16_t printer_bases[3] = {0x378, 0x278, 0x3BC};
constexpr int serial_count_shift = 9, printer_count_shift = 14;
constexpr uint16_t serial_count_mask = 0x0E00, printer_count_mask = 0xC000;

constexpr uint8_t absent_printer = printer_status::time_out | printer_status::io_error;
constexpr uint16_t absent_serial = serial_status::time_out;

FarPtr bda(uint16_t offset) { return FarPtr{offset, layout::bios_data_segment}; }

template <class Targets>
int fitted(const Targets& targets) {
    int n = 0;
    for (const auto& t : targets) n += t != nullptr;
    return n;
}

}  // namespace

uint8_t Bios::printer_write(uint8_t port, uint8_t byte) {
    return port < printers_.size() && printers_[port] ? printers_[port]->write(byte) : absent_printer;
}

uint8_t Bios::printer_init(uint8_t port) {
    return port < printers_.size() && printers_[port] ? printers_[port]->init() : absent_printer;
}

uint8_t Bios::printer_status(uint8_t port) {
    return port < printers_.size() && printers_[port] ? printers_[port]->status() : absent_printer;
}

void Bios::attach_printer(uint8_t port, std::unique_ptr<PrinterTarget> target) {
    if (port >= printers_.size()) return;
    Memory& memory = machine_.memory;
    memory.write16(bda(uint16_t(bda_printer_bases + port * 2)), target ? printer_bases[port] : 0);
    printers_[port] = std::move(target);
    uint16_t equipment = uint16_t(memory.read16(bda(layout::bda_equipment)) & ~printer_count_mask);
    memory.write16(bda(layout::bda_equipment),
                   uint16_t(equipment | (fitted(printers_) << printer_count_shift)));
}

uint16_t Bios::serial_init(uint8_t port, uint8_t parameters) {
    return port < serials_.size() && serials_[port] ? serials_[port]->init(parameters) : absent_serial;
}

uint16_t Bios::serial_send(uint8_t port, uint8_t byte) {
    return port < serials_.size() && serials_[port] ? serials_[port]->send(byte) : absent_serial;
}

uint16_t Bios::serial_receive(uint8_t port) {
    return port < serials_.size() && serials_[port] ? serials_[port]->receive() : absent_serial;
}

uint16_t Bios::serial_status(uint8_t port) {
    return port < serials_.size() && serials_[port] ? serials_[port]->status() : absent_serial;
}

void Bios::attach_serial(uint8_t port, std::unique_ptr<SerialTarget> target) {
    if (port >= serials_.size()) return;
    Memory& memory = machine_.memory;
    memory.write16(bda(uint16_t(bda_serial_bases + port * 2)), target ? serial_bases[port] : 0);
    serials_[port] = std::move(target);
    uint16_t equipment = uint16_t(memory.read16(bda(layout::bda_equipment)) & ~serial_count_mask);
    memory.write16(bda(layout::bda_equipment),
                   uint16_t(equipment | (fitted(serials_) << serial_count_shift)));
}

}  // namespace vrx::machine
