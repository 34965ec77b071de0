// A front-end that shows nothing, for programs that use only standard input
// and output.
#include "platform/frontend/console_frontend.h"

#include "platform/halt.h"

namespace vrx::machine {

void ConsoleFrontend::poll(Machine&) {}

void ConsoleFrontend::wait(Machine&) {
    throw MachineHalt{"a console program waited for a key", 1};
}

}  // namespace vrx::machine
