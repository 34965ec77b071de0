// The machine stopping the running program: the end of a key script, an
// abort chosen at a critical error, the default Ctrl-Break action.
#pragma once

#include <string>

namespace vrx::machine {

// Thrown by the machine (never by the library) when the program cannot go
// on; the program's main catches it, restores the terminal, prints the reason
// on standard error and exits with the status. It is the machine's power
// switch, not an error path of the library.
struct MachineHalt {
    std::string reason;
    int exit_status = 1;
};

}  // namespace vrx::machine
