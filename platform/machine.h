// The emulated PC that the programs run on: memory, the far heap over DOS
// memory blocks, the BIOS, DOS, the ports, the processor and a front-end.
//
// Handlers the programs install, and how the machine calls them:
// - INT 23h (Ctrl-Break): the far routine at vector 23h is called with no
//   arguments when DOS delivers a break; if it returns, the program goes on.
//   With no handler (a null vector) the program ends (MachineHalt).
// - INT 24h (critical error): called with two arguments, AX and DI as DOS
//   passes them: AH bit 7 set for an error on a device that is not a disk,
//   AH bit 0 set for a write, AL the drive (0 = A); DI the error code
//   (critical_error::*). The routine's AX low byte is the action: 0 ignore
//   (the call reports success), 1 retry, 2 abort (the program ends), 3 fail
//   (the call fails with error 83). With no handler the call fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bios/bios.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/diskette_drives.h"
#include "platform/dos/dos.h"
#include "platform/far_heap.h"
#include "platform/frontend/frontend.h"
#include "platform/halt.h"
#include "platform/memory.h"
#include "platform/memory_arena.h"
#include "platform/ports.h"
#include "platform/processor.h"

namespace vrx::machine {

class Machine {
public:
    // Builds the machine for the configuration: the drives mapped, the
    // arena laid out, the BIOS data area as at boot, the ports' devices
    // attached. A bad configuration (a drive that is no directory, a bad
    // port target) leaves ok() false with a one-line error().
    Machine(Config config, std::unique_ptr<Frontend> frontend);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const Config& config() const { return config_; }
    Frontend& frontend() { return *frontend_; }

    Memory memory;
    Clock clock;
    Ports ports;
    MemoryArena arena{memory};
    FarHeap heap{memory, arena};
    Processor processor{*this};
    Bios bios{*this};
    Dos dos{*this};
    DisketteDrives diskettes{dos};  // the drives that take diskettes

    // Starts the front-end; stop() restores it (also done by the destructor).
    void start();
    void stop();

private:
    Config config_;
    std::unique_ptr<Frontend> frontend_;
    std::string error_;
    bool started_ = false;
};

}  // namespace vrx::machine
