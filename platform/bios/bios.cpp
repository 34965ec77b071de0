// The BIOS services: the data area as a PC leaves it at boot, the equipment
// word, the tick count and the keyboard services.
#include "platform/bios/bios.h"

#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr uint16_t bda_shift_flags = 0x17;
constexpr uint16_t bda_memory_kib = 0x13;

// Equipment word at boot: bit 0 a diskette drive is fitted, bits 4-5 = 10
// the initial video mode is 80 x 25 colour. The port counts (bits 9-11
// serial, 14-15 printers) are filled in as devices are attached.
constexpr uint16_t boot_equipment = 0x0021;

FarPtr bda(uint16_t offset) { return FarPtr{offset, layout::bios_data_segment}; }

}  // namespace

Bios::Bios(Machine& machine) : machine_(machine), keys_(machine.memory) {}

Bios::~Bios() = default;

void Bios::power_on() {
    Memory& memory = machine_.memory;
    memory.write16(bda(layout::bda_equipment), boot_equipment);
    memory.write16(bda(bda_memory_kib), 640);
    memory.write8(bda(bda_shift_flags), 0);
    keys_.reset();
    set_video_mode(3);
}

uint16_t Bios::equipment() const { return machine_.memory.read16(bda(layout::bda_equipment)); }

uint32_t Bios::tick_count() {
    Clock& clock = machine_.clock;
    uint32_t value = clock.ticks(machine_.memory);
    if (!clock.is_manual() && last_tick_ == value && !progress_) {
        constexpr std::chrono::milliseconds absent_printer_nap{500};
        machine_.frontend().idle(machine_, waits_on_absent_printer_ ? std::chrono::nanoseconds(absent_printer_nap)
                                                                    : clock.until_next_tick());
        value = clock.ticks(machine_.memory);
    }
    last_tick_ = value;
    progress_ = false;
    return value;
}

uint8_t Bios::shift_flags() const { return machine_.memory.read8(bda(bda_shift_flags)); }

std::optional<uint16_t> Bios::key_status() {
    machine_.frontend().poll(machine_);
    return keys_.peek();
}

uint16_t Bios::key_read() {
    while (keys_.empty()) machine_.frontend().wait(machine_);
    note_progress();
    return *keys_.pop();
}

}  // namespace vrx::machine
