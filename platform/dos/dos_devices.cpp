// The named character devices and their information words.
#include "platform/dos/dos_devices.h"

#include <array>
#include <string_view>

namespace vrx::machine::dos {

namespace {

struct DeviceName {
    std::string_view name;  // padded to eight
    Device device;
    uint16_t info;
};

constexpr std::array<DeviceName, 12> devices{{
    {"CON     ", Device::con, 0x80D3},   // standard input and output, fast console output
    {"NUL     ", Device::nul, 0x8084},   // the null device
    {"PRN     ", Device::prn, 0xA0C0},   // printer: output until busy
    {"AUX     ", Device::aux, 0x80C0},
    {"LPT1    ", Device::lpt1, 0xA0C0},
    {"LPT2    ", Device::lpt2, 0xA0C0},
    {"LPT3    ", Device::lpt3, 0xA0C0},
    {"COM1    ", Device::com1, 0x80C0},
    {"COM2    ", Device::com2, 0x80C0},
    {"COM3    ", Device::com3, 0x80C0},
    {"COM4    ", Device::com4, 0x80C0},
    {"CLOCK$  ", Device::clock, 0x80C8},  // the clock device: date and time in six bytes
}};

}  // namespace

std::optional<Device> device_named(const FcbName& name) {
    std::string_view base(name.data(), 8);
    for (const DeviceName& d : devices)
        if (d.name == base) return d.device;
    return std::nullopt;
}

uint16_t device_info(Device device) {
    for (const DeviceName& d : devices)
        if (d.device == device) return d.info;
    return 0x80C0;
}

bool is_printer(Device device) {
    return device == Device::prn || device == Device::lpt1 || device == Device::lpt2 ||
           device == Device::lpt3;
}

bool is_serial(Device device) {
    return device == Device::aux || device == Device::com1 || device == Device::com2 ||
           device == Device::com3 || device == Device::com4;
}

uint8_t device_port(Device device) {
    switch (device) {
    case Device::lpt2: case Device::com2: return 1;
    case Device::lpt3: case Device::com3: return 2;
    case Device::com4: return 3;
    default: return 0;
    }
}

}  // namespace vrx::machine::dos
