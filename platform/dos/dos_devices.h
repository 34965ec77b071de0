// The character devices DOS knows by name (CON, NUL, PRN, AUX, LPT1-3,
// COM1-4, CLOCK$) and the device information words it gives their handles.
//
// A device name opens the device in any directory and with any extension:
// "C:\DATA\PRN.TXT" is the printer, and so is "PRN:". The information
// word (IOCTL function 0):
//   bit 7   a device, not a file
//   bit 6   not at end of file (input devices)
//   bit 5   raw mode (set by the program)
//   bit 4   console output goes through the fast path
//   bit 3   clock device, bit 2 the null device
//   bit 1   standard output, bit 0 standard input
//   bit 13  output until busy (printers); bit 15 as DOS sets it for its own
//           character devices
// For a file the word is the drive number (0 = A) in bits 0 to 5 and bit 6
// set while the file has not been written.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/dos/dos_names.h"

namespace vrx::machine::dos {

enum class Device : uint8_t { con, nul, prn, aux, lpt1, lpt2, lpt3, com1, com2, com3, com4, clock };

// The device a name stands for, by its first eight characters.
std::optional<Device> device_named(const FcbName& name);

// The information word a freshly opened handle of the device reports:
// CON 0x80D3, NUL 0x8084, PRN and LPTn 0xA0C0, AUX and COMn 0x80C0,
// CLOCK$ 0x80C8.
uint16_t device_info(Device device);

// The BIOS port behind a printer or serial device (PRN is LPT1, AUX COM1).
bool is_printer(Device device);
bool is_serial(Device device);
uint8_t device_port(Device device);

namespace device_bits {
inline constexpr uint16_t is_device = 0x0080;
inline constexpr uint16_t not_eof = 0x0040;
inline constexpr uint16_t file_not_written = 0x0040;
inline constexpr uint16_t raw = 0x0020;
}  // namespace device_bits

}  // namespace vrx::machine::dos
