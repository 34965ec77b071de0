// What a front-end does while the program waits for time to pass: a plain
// sleep. (A key script's items wait for the program's own key calls.)
#include "platform/frontend/frontend.h"

#include <thread>

namespace vrx::machine {

void Frontend::idle(Machine& machine, std::chrono::nanoseconds for_at_most) {
    (void)machine;
    if (for_at_most.count() > 0) std::this_thread::sleep_for(for_at_most);
}

}  // namespace vrx::machine
