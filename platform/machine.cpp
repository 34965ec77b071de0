// Building the machine from its configuration.
#include "platform/machine.h"

#include <algorithm>

#include "platform/program_name.h"

namespace vrx::machine {

// Sets up memory, BIOS, drives, printers and serial ports in turn from the configuration. The
// first failure is kept in error_ and ends the construction early, leaving the later steps undone.
// The frontend runs only between start() and stop(), with started_ guarding both against repeats.
Machine::Machine(Config config, std::unique_ptr<Frontend> frontend)
    : config_(std::move(config)), frontend_(std::move(frontend)) {
    uint16_t arena_end = layout::arena_end_segment;
    // A KiB is 64 paragraphs of 16 bytes, so 64 KiB adds 0x1000 to the segment. The minimum is
    // taken in 32 bits, before the cast could wrap.
    if (config_.arena_kib != 0)
        arena_end = uint16_t(std::min<uint32_t>(layout::arena_end_segment,
                                                layout::arena_segment + config_.arena_kib * 64u));
    arena.reset(layout::arena_segment, arena_end);
    bios.power_on();
    for (const DriveMapping& drive : config_.drives) {
        std::string error;
        if (!dos.map_drive(drive.letter, drive.host_root, error)) {
            error_ = error;
            return;
        }
        if (!drive.diskettes.empty()) diskettes.add(drive.letter, drive.diskettes);
    }
    dos.select_drive(uint8_t(config_.current_drive - 'A'));
    for (const auto& [letter, faults] : config_.faults) dos.faults(letter) = faults;
    for (int i = 0; i < 3; ++i) {
        std::string error;
        auto target = make_printer_target(config_.printer_targets[i], error);
        // The error text alone decides failure, not the target.
        if (!error.empty()) {
            error_ = "VRX_LPT" + std::to_string(i + 1) + ": " + error;
            return;
        }
        bios.attach_printer(uint8_t(i), std::move(target));
    }
    for (int i = 0; i < 4; ++i) {
        std::string error;
        auto target = make_serial_target(config_.serial_targets[i], error);
        if (!error.empty()) {
            error_ = "VRX_COM" + std::to_string(i + 1) + ": " + error;
            return;
        }
        bios.attach_serial(uint8_t(i), std::move(target));
    }
    ports.on_tone([this](const ToneEvent& tone) {
        // started_ also implies a frontend, because start() returns early without one.
        if (started_) frontend_->tone(*this, tone);
    });
}

Machine::~Machine() { stop(); }

void Machine::start() {
    if (started_ || !frontend_) return;
    frontend_->start(*this);
    started_ = true;
}

void Machine::stop() {
    // What a console program's standard output held back is its last text.
    dos.flush_console();
    if (!started_) return;
    // Cleared first, so tones during the frontend's stop are dropped.
    started_ = false;
    frontend_->stop(*this);
}

}  // namespace vrx::machine
