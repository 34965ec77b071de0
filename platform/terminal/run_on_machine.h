// Starting a program on the machine: the front-end its settings name, the
// machine built from the environment, the program's body run on it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/config.h"
#include "platform/frontend/frontend.h"
#include "platform/machine.h"

namespace vrx::machine {

// The terminal front-end or the headless one, as the configuration says.
std::unique_ptr<Frontend> make_frontend(const Config& config);

// Runs a program's body on a machine built from the environment: a bad
// configuration prints its one line on standard error and gives 2; a
// MachineHalt prints its reason and gives its status; otherwise the body's
// result. The front-end is started before the body and stopped after it.
// A console program passes FrontendKind::console: it talks through standard
// input and output, and the machine leaves the terminal alone.
int run_on_machine(const std::function<int(Machine&)>& body,
                   std::optional<FrontendKind> frontend = std::nullopt);

}  // namespace vrx::machine
