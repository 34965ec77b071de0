// The small DOS services: date and time, break state, interrupt vectors,
// the transfer address and memory blocks.
#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

Dos::Date Dos::get_date() {
    // Looks::nothing marks a service that sees no host file, so writes still gathered in a
    // WriteBehind need not reach the host first.
    enter(Looks::nothing);
    CalendarDate d = machine_.clock.date();
    return Date{d.year, d.month, d.day, d.weekday};
}

Dos::Time Dos::get_time() {
    enter(Looks::nothing);
    TimeOfDay t = machine_.clock.time_of_day();
    return Time{t.hour, t.minute, t.second, t.hundredths};
}

uint8_t Dos::get_break_state() {
    enter(Looks::nothing);
    return state_->break_state;
}

void Dos::set_break_state(uint8_t on) {
    enter(Looks::nothing);
    // Any nonzero value is stored as 1, so get_break_state gives only 0 or 1.
    state_->break_state = on ? 1 : 0;
}

// Vector n is the far pointer at 0000:(n * 4), offset word first.
void Dos::set_vector(uint8_t number, FarPtr routine) {
    enter(Looks::nothing);
    // The product is at most 255 * 4 = 1020, so the cast loses nothing; vector 0x21 lies at
    // 0000:0084.
    machine_.memory.write_far(FarPtr{uint16_t(number * 4), 0}, routine);
}

// Reads the table in emulated memory itself, so a vector the program stored there without
// set_vector is seen too.
FarPtr Dos::get_vector(uint8_t number) const {
    return machine_.memory.read_far(FarPtr{uint16_t(number * 4), 0});
}

void Dos::set_transfer_address(FarPtr record) {
    enter(Looks::nothing);
    state_->transfer_address = record;
}

FarPtr Dos::transfer_address() const { return state_->transfer_address; }

// Sizes are in paragraphs of 16 bytes: 0x1000 asks for 64 KB. Check error before using segment.
Dos::Allocation Dos::allocate(uint16_t paragraphs) {
    enter(Looks::nothing);
    ArenaResult r = machine_.arena.allocate(paragraphs);
    return Allocation{r.segment, r.largest, r.error};
}

DosStatus Dos::free(uint16_t segment) {
    enter(Looks::nothing);
    return DosStatus{machine_.arena.free(segment)};
}

Dos::Allocation Dos::resize(uint16_t segment, uint16_t paragraphs) {
    enter(Looks::nothing);
    ArenaResult r = machine_.arena.resize(segment, paragraphs);
    return Allocation{r.segment, r.largest, r.error};
}

}  // namespace vrx::machine
