// The device driver channel: command packets built from a format string
// and handed to the driver in one of the eight device slots.
//
// A packet as the driver receives it (words little-endian):
//   offset 0  u16  command word
//   offset 2  u16  length of the body that follows in this piece
//   offset 4       the body, items in format order
// Items: %h starts the header (takes the command word, adds no body); %d a
// word (2 bytes); %f a double (8 bytes); %s a far string (u16 length, then
// its characters); %l%a a count n and a far pointer to n 4-byte items; %b%p
// a count n and a far pointer to n bytes. An array is sent as a piece of
// its own, straight from the caller's memory, after the header and items
// before it; the header's length counts the array but not what follows it.
//
// Example: "%h%d%s" with 0x0102, 7 and a far pointer to "AB" sends, in one
// piece, 02 01 | 06 00 | 07 00 | 02 00 41 42.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/memory.h"

namespace vrx {

struct OutputContext;

// One argument of a format item: a word (%h %d %l %b), a real (%f) or a
// far pointer (%s %a %p).
using DeviceArg = std::variant<uint16_t, double, machine::FarPtr>;

template <class... Args>
std::vector<DeviceArg> device_args(const Args&... args) {
    auto one = [](const auto& arg) -> DeviceArg {
        using T = std::decay_t<decltype(arg)>;
        if constexpr (std::is_same_v<T, machine::FarPtr>) return arg;
        else if constexpr (std::is_floating_point_v<T>) return double(arg);
        else return uint16_t(arg);
    };
    return std::vector<DeviceArg>{one(args)...};
}

inline constexpr uint16_t device_close_command = 0x0F03;
inline constexpr uint16_t device_no_driver = 25;  // status of a slot without a driver
inline constexpr int16_t device_bad_slot = 20;
inline constexpr int16_t device_took_nothing = -32768;  // a non-empty piece the driver refused whole
inline constexpr int16_t device_format_error = -1;
inline constexpr uint16_t device_packet_size = 256;  // header and items between two sends
inline constexpr uint16_t driver_write_function = 2;

// Builds the packet and sends it, piece by piece, to the slot's driver;
// reserved is passed along and not used. The result is that of the last
// write_device (0 when nothing was sent), or device_format_error, at once,
// when %l or %b is not followed by %a or %p. That result also ends a command
// whose arguments do not match its items or whose items overflow the
// packet buffer, and one for which no buffer can be had; what was sent
// before stays sent.
int16_t send_device_command(OutputContext& ctx, uint16_t slot, uint16_t reserved, std::string_view format,
                            std::span<const DeviceArg> args);

// Sends count bytes from buffer: 0 when the driver took them all, else
// minus the number it took (-25 without a driver); device_bad_slot for a
// slot outside 0 to 7.
int16_t write_device(OutputContext& ctx, uint16_t slot, uint16_t reserved, machine::FarPtr buffer,
                     uint16_t count);

// Calls the slot's driver write entry, a far routine taking (function 2,
// buffer offset, buffer segment, count) and giving the bytes it accepted
// (AX) and its status (DX), which the slot's status record keeps beside
// the command word.
// Without a driver, or when the entry cannot be run, the slot's status
// record becomes {current_device_command, 25} and the result is 25.
// slot must be 0 to 7.
uint16_t call_device_driver(OutputContext& ctx, uint16_t slot, machine::FarPtr buffer, uint16_t count);

// Sends the closing packet (command 0x0F03, length 0) and clears the
// slot's status word; the result is that of the send.
int16_t close_device(OutputContext& ctx, uint16_t slot);

}  // namespace vrx
