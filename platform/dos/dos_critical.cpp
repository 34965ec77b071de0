// Ctrl-Break delivery and the critical-error path: the program's INT 23h
// and INT 24h handlers, called through the processor.
#include <array>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr uint8_t break_vector = 0x23, critical_vector = 0x24;

// AH as DOS passes it to the handler: bit 0 a write, bits 1-2 the area
// (here always the data area, 3), bits 3-5 fail, retry and ignore allowed,
// bit 7 not a disk.
constexpr uint8_t ah_write = 0x01, ah_data_area = 0x06, ah_allowed = 0x38, ah_device = 0x80;

}  // namespace

void Dos::enter(Looks looks) {
    ++calls_made_;
    if (state_->looks_held == 0) ++state_->host_looks;
    if (halt_at_ != 0 && calls_made_ == halt_at_) {
        halt_at_ = 0;
        // What DOS had gathered never reaches the host.
        for (std::optional<dos::OpenFile>& file : state_->handles)
            if (file) file->behind.size = 0;
        if (halt_how_ == Halt::power_cut) cut_power();
        throw MachineHalt{"halted at DOS call " + std::to_string(calls_made_), halted_status};
    }
    if (break_pending_) deliver_break();
    if (looks == Looks::files && !handing_over_) hand_over_all();
}

Dos::OneLook::OneLook(Dos& dos) : dos_(dos) {
    if (dos_.state_->looks_held++ == 0) ++dos_.state_->host_looks;
}

Dos::OneLook::~OneLook() { --dos_.state_->looks_held; }

bool Dos::deliver_break() {
    if (!break_pending_) return false;
    break_pending_ = false;
    FarPtr handler = get_vector(break_vector);
    if (handler.is_null()) throw MachineHalt{"^C", 1};
    if (!machine_.processor.call(handler).ok) throw MachineHalt{"^C", 1};
    return true;
}

Dos::CriticalAction Dos::critical_error(bool writing, bool device, uint8_t drive, uint16_t code) {
    ++state_->host_looks;  // what the user fixes meanwhile is seen by the retry
    FarPtr handler = get_vector(critical_vector);
    if (handler.is_null()) return CriticalAction::fail;
    uint8_t ah = ah_allowed | (device ? ah_device : ah_data_area) | (writing ? ah_write : 0);
    std::array<uint16_t, 2> args{uint16_t(ah << 8 | (device ? 0 : drive)), code};
    CallResult result = machine_.processor.call(handler, args);
    if (!result.ok) return CriticalAction::fail;
    switch (result.value.ax & 0xFF) {
    case 0: return CriticalAction::ignore;
    case 1: return CriticalAction::retry;
    case 2: throw MachineHalt{"Aborted after a critical error", 1};
    default: return CriticalAction::fail;
    }
}

// An ignored fault lets the call go on: the host beneath is really there,
// so the call then does what it would have done without the fault.
bool Dos::drive_ready(uint8_t drive, bool writing) {
    const DriveFaults& f = state_->faults[drive];
    for (;;) {
        uint16_t code;
        if (f.not_ready) code = critical_error::drive_not_ready;
        else if (writing && f.write_protected) code = critical_error::write_protect;
        else return true;
        switch (injected_fault(writing, drive, code)) {
        case CriticalAction::retry: continue;
        case CriticalAction::ignore: return true;
        case CriticalAction::fail: return false;
        }
    }
}

// The close fault while it lasts: a retry checks whether the handler has
// cleared it.
bool Dos::close_fault_passes(uint8_t drive) {
    for (;;) {
        switch (injected_fault(true, drive, critical_error::write_fault)) {
        case CriticalAction::retry:
            if (!state_->faults[drive].close_error) return true;
            continue;
        case CriticalAction::ignore: return true;
        case CriticalAction::fail: return false;
        }
    }
}

Dos::CriticalAction Dos::injected_fault(bool writing, uint8_t drive, uint16_t code) {
    injected_fault_met(drive);
    return critical_error(writing, false, drive, code);
}

void Dos::injected_fault_met(uint8_t drive) {
    DriveFaults& faults = state_->faults[drive];
    if (faults.clear_after != 0 && --faults.clear_after == 0) faults = DriveFaults{};
}

}  // namespace vrx::machine
