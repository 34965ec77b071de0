// The device slots: handing a piece of a packet to the slot's driver, and
// what a slot without a driver reports.
#include <array>
#include <optional>

#include "lib/output/output_context.h"
#include "lib/output/device_driver.h"

namespace vrx {

namespace {

// The bytes the driver accepted, or nothing when the slot has no driver or
// its entry cannot be run; then the slot's status record says so.
std::optional<uint16_t> run_driver(OutputContext& ctx, uint16_t slot, machine::FarPtr buffer, uint16_t count) {
    OutputState& output = ctx.output;
    machine::FarPtr entry = output.device_driver_table[slot];
    if (!entry.is_null()) {
        std::array<uint16_t, 4> args{driver_write_function, buffer.offset, buffer.segment, count};
        machine::CallResult result = ctx.machine.processor.call(entry, args);
        if (result.ok) {
            // The driver's status of the packet (DX of its entry): why it
            // took less than it was given, or 0.
            output.device_status_table[slot] = DeviceStatus{output.current_device_command, result.value.dx};
            return result.value.ax;
        }
    }
    output.device_status_table[slot] = DeviceStatus{output.current_device_command, device_no_driver};
    return std::nullopt;
}

bool valid_slot(uint16_t slot) { return slot < device_slot_count; }

}  // namespace

uint16_t call_device_driver(OutputContext& ctx, uint16_t slot, machine::FarPtr buffer, uint16_t count) {
    if (!valid_slot(slot)) return device_no_driver;
    return run_driver(ctx, slot, buffer, count).value_or(device_no_driver);
}

// Without a driver the result is -25 whatever the count, so that a piece of
// exactly 25 bytes does not pass for delivered.
int16_t write_device(OutputContext& ctx, uint16_t slot, uint16_t reserved, machine::FarPtr buffer,
                     uint16_t count) {
    (void)reserved;
    if (!valid_slot(slot)) return device_bad_slot;
    std::optional<uint16_t> accepted = run_driver(ctx, slot, buffer, count);
    if (!accepted) return -int16_t(device_no_driver);
    if (*accepted == count) return 0;
    // A driver that took none of a piece has failed; "minus what it took"
    // would be 0 and read as success.
    if (*accepted == 0) return device_took_nothing;
    return int16_t(-int32_t(*accepted));
}

int16_t close_device(OutputContext& ctx, uint16_t slot) {
    std::array<DeviceArg, 1> command{DeviceArg{device_close_command}};
    int16_t result = send_device_command(ctx, slot, 63, "%h", command);
    if (valid_slot(slot)) ctx.output.device_status_table[slot].status = 0;
    return result;
}

}  // namespace vrx
