// The BIOS printer (INT 17h) and serial (INT 14h) services over the devices
// attached to the ports; the data area lists the ports that are fitted.
#include "platform/bios/bios.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// Where a PC BIOS records a kind of port: the base addresses of the fitted
// ports (0040:0000 for COM1-4, 0040:0008 for LPT1-3) and the equipment
// word's bits that count them.
struct PortRecord {
    uint16_t bases_offset;
    uint16_t bases[4];
    int count_shift;
    uint16_t count_mask;
};
constexpr PortRecord serial_record{0x00, {0x3F8, 0x2F8, 0x3E8, 0x2E8}, 9, 0x0E00};
constexpr PortRecord printer_record{0x08, {0x378, 0x278, 0x3BC, 0}, 14, 0xC000};

constexpr uint8_t absent_printer = printer_status::time_out | printer_status::io_error;
constexpr uint16_t absent_serial = serial_status::time_out;

FarPtr bda(uint16_t offset) { return FarPtr{offset, layout::bios_data_segment}; }

// The device on a port, null when none is fitted (or there is no such port).
template <class Targets>
auto* device_at(Targets& targets, uint8_t port) {
    return port < targets.size() ? targets[port].get() : nullptr;
}

// Fits (or removes) a port's device and brings the data area up to date.
template <class Targets, class Target>
void fit_port(Memory& memory, const PortRecord& record, Targets& targets, uint8_t port,
              std::unique_ptr<Target> target) {
    if (port >= targets.size()) return;
    memory.write16(bda(uint16_t(record.bases_offset + port * 2)), target ? record.bases[port] : 0);
    targets[port] = std::move(target);
    int fitted = 0;
    for (const auto& t : targets) fitted += t != nullptr;
    const uint16_t equipment = uint16_t(memory.read16(bda(layout::bda_equipment)) & ~record.count_mask);
    memory.write16(bda(layout::bda_equipment), uint16_t(equipment | (fitted << record.count_shift)));
}

}  // namespace

uint8_t Bios::printer_write(uint8_t port, uint8_t byte) {
    note_progress();
    PrinterTarget* printer = device_at(printers_, port);
    waits_on_absent_printer_ = !printer;
    return printer ? printer->write(byte) : absent_printer;
}

uint8_t Bios::printer_init(uint8_t port) {
    PrinterTarget* printer = device_at(printers_, port);
    waits_on_absent_printer_ = !printer;
    return printer ? printer->init() : absent_printer;
}

uint8_t Bios::printer_status(uint8_t port) {
    PrinterTarget* printer = device_at(printers_, port);
    waits_on_absent_printer_ = !printer;
    return printer ? printer->status() : absent_printer;
}

void Bios::attach_printer(uint8_t port, std::unique_ptr<PrinterTarget> target) {
    fit_port(machine_.memory, printer_record, printers_, port, std::move(target));
}

uint16_t Bios::serial_init(uint8_t port, uint8_t parameters) {
    SerialTarget* serial = device_at(serials_, port);
    return serial ? serial->init(parameters) : absent_serial;
}

uint16_t Bios::serial_send(uint8_t port, uint8_t byte) {
    note_progress();
    SerialTarget* serial = device_at(serials_, port);
    return serial ? serial->send(byte) : absent_serial;
}

uint16_t Bios::serial_receive(uint8_t port) {
    SerialTarget* serial = device_at(serials_, port);
    return serial ? serial->receive() : absent_serial;
}

uint16_t Bios::serial_status(uint8_t port) {
    SerialTarget* serial = device_at(serials_, port);
    return serial ? serial->status() : absent_serial;
}

void Bios::attach_serial(uint8_t port, std::unique_ptr<SerialTarget> target) {
    fit_port(machine_.memory, serial_record, serials_, port, std::move(target));
}

}  // namespace vrx::machine
