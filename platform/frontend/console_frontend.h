// The front-end of console programs: they talk through standard input and
// output only, so the machine leaves the terminal alone.
#pragma once

#include "platform/frontend/frontend.h"

namespace vrx::machine {

// Draws nothing and has no keys: a wait for a key ends the program.
class ConsoleFrontend : public Frontend {
public:
    void poll(Machine& machine) override;
    void wait(Machine& machine) override;
};

}  // namespace vrx::machine
