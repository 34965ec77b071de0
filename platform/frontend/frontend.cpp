// What every front-end does while the program waits for time to pass: a
// plain sleep, with the input that arrived meanwhile delivered after it.
#include "platform/frontend/frontend.h"

#include <thread>

namespace vrx::machine {

void Frontend::idle(Machine& machine, std::chrono::nanoseconds for_at_most) {
    if (for_at_most.count() > 0) std::this_thread::sleep_for(for_at_most);
    poll(machine);
}

}  // namespace vrx::machine
