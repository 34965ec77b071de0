// The state of device output: the byte time-out of the output channels and
// the eight device driver slots. The abort flag of a job is output_abort in
// MessageState, beside the question that sets it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"

namespace vrx {

inline constexpr int device_slot_count = 8;

// What a slot last reported: the command word of the packet that went (or
// failed to go) to it, and its status (25: no driver in the slot).
struct DeviceStatus {
    uint16_t command = 0;
    uint16_t status = 0;
};

struct OutputState {
    // Clock ticks (18.2 a second, so about one minute) that one byte may
    // wait for its device to become ready before the user is asked.
    uint16_t output_timeout_ticks = 1080;
    // Each slot's driver write entry, a far routine; null: no driver. The
    // shell never fills these; drivers and programs do.
    std::array<machine::FarPtr, device_slot_count> device_driver_table{};
    std::array<DeviceStatus, device_slot_count> device_status_table{};
    uint16_t current_device_command = 0;  // of the packet begun last
};

}  // namespace vrx
