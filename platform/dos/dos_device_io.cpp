// Handles on character devices: opening them by name, reading and writing
// (the console on the host's standard descriptors, printers and serial
// ports through the BIOS), and the IOCTL services.
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr uint8_t printer_failed = printer_status::time_out | printer_status::io_error |
                                   printer_status::out_of_paper;  // 0x29

// The critical-error code for a printer status that failed a byte.
uint16_t printer_error_code(uint8_t status) {
    if (status & printer_status::out_of_paper) return critical_error::out_of_paper;
    if (status & printer_status::time_out) return critical_error::drive_not_ready;
    return critical_error::write_fault;
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += size_t(n);
        else if (n < 0 && errno == EINTR) continue;
        else return false;
    }
    return true;
}

}  // namespace

DosResult<uint16_t> Dos::open_device(dos::Device device, uint8_t access) {
    dos::OpenFile file;
    file.device = device;
    file.access = access;
    file.info = dos::device_info(device);
    return add_handle(std::move(file));
}

DosResult<uint16_t> Dos::read_device(dos::OpenFile& file, std::span<uint8_t> buffer) {
    dos::Device device = *file.device;
    if (device == dos::Device::con) {
        for (;;) {
            ssize_t n = ::read(file.console_in, buffer.data(), buffer.size());
            if (n >= 0) return {uint16_t(n), 0};
            if (errno != EINTR) return {0, dos_error::access_denied};
        }
    }
    if (dos::is_serial(device)) {
        // What the port has received, up to the first time-out.
        size_t done = 0;
        while (done < buffer.size()) {
            uint16_t word = machine_.bios.serial_receive(dos::device_port(device));
            if (word & serial_status::time_out) break;
            buffer[done++] = uint8_t(word);
        }
        return {uint16_t(done), 0};
    }
    return {0, 0};  // NUL and the printers give nothing
}

DosResult<uint16_t> Dos::write_device(dos::OpenFile& file, std::span<const uint8_t> buffer) {
    dos::Device device = *file.device;
    if (device == dos::Device::nul) return {uint16_t(buffer.size()), 0};
    if (device == dos::Device::con) {
        std::string bytes(buffer.begin(), buffer.end());
        machine_.frontend().console_output(file.console_out, bytes);
        if (!write_all(file.console_out, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())))
            return {0, dos_error::access_denied};
        return {uint16_t(buffer.size()), 0};
    }
    uint8_t port = dos::device_port(device);
    for (size_t i = 0; i < buffer.size(); ++i) {
        for (;;) {
            uint16_t code;
            if (dos::is_printer(device)) {
                uint8_t status = machine_.bios.printer_write(port, buffer[i]);
                if (!(status & printer_failed)) break;
                code = printer_error_code(status);
            } else {
                uint16_t status = machine_.bios.serial_send(port, buffer[i]);
                if (!(status & serial_status::time_out)) break;
                code = critical_error::write_fault;
            }
            CriticalAction action = critical_error(true, true, 0, code);
            if (action == CriticalAction::fail) return {0, dos_error::fail_on_critical_error};
            if (action == CriticalAction::ignore) break;  // the byte is dropped
        }
    }
    return {uint16_t(buffer.size()), 0};
}

DosResult<uint16_t> Dos::ioctl_get_info(uint16_t handle) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    return {file->info, 0};
}

// Only the raw bit can be changed, and only for a device; DOS wants the
// high byte zero.
DosStatus Dos::ioctl_set_info(uint16_t handle, uint16_t info) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {dos_error::invalid_handle};
    if (info & 0xFF00) return {dos_error::invalid_data};
    if (!file->device) return {dos_error::invalid_function};
    file->info = uint16_t((file->info & ~dos::device_bits::raw) | (info & dos::device_bits::raw));
    return {};
}

// 0xFF ready, 0 not ready. Files and the console are always ready; a
// printer is ready when not busy and without error, a serial port when its
// transmit register is empty.
DosResult<uint8_t> Dos::ioctl_output_status(uint16_t handle) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    if (!file->device) return {0xFF, 0};
    dos::Device device = *file->device;
    uint8_t port = dos::device_port(device);
    if (dos::is_printer(device)) {
        uint8_t status = machine_.bios.printer_status(port);
        bool ready = (status & printer_status::not_busy) && !(status & printer_failed);
        return {uint8_t(ready ? 0xFF : 0x00), 0};
    }
    if (dos::is_serial(device)) {
        bool ready = machine_.bios.serial_status(port) & serial_status::holding_empty;
        return {uint8_t(ready ? 0xFF : 0x00), 0};
    }
    return {0xFF, 0};
}

}  // namespace vrx::machine
