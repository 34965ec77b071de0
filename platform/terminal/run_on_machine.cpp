// Running a program on a machine built from the environment.
#include "platform/terminal/run_on_machine.h"

#include <unistd.h>

#include "platform/program_name.h"

namespace vrx::machine {

int run_on_machine(const std::function<int(Machine&)>& body, std::optional<FrontendKind> frontend_kind) {
    char cwd[4096];
    // A path longer than 4095 bytes plus its terminating null also fails here and gives 2.
    if (!getcwd(cwd, sizeof cwd)) {
        tell_error("cannot read the current directory");
        return 2;
    }
    ConfigResult config = config_from_environment(cwd);
    if (!config.config) {
        tell_error(config.error);
        return 2;
    }
    // Must come before make_frontend, which chooses by this field; the caller's kind wins over the
    // environment's.
    if (frontend_kind) config.config->frontend = *frontend_kind;
    std::unique_ptr<Frontend> frontend = make_frontend(*config.config);
    if (!frontend) return 2;  // the factory has said why
    Machine machine(*config.config, std::move(frontend));
    if (!machine.ok()) {
        tell_error(machine.error());
        return 2;
    }
    try {
        // Inside the try, so a MachineHalt thrown while starting ends like one from the body.
        machine.start();
        int status = body(machine);
        machine.stop();
        return status;
    } catch (const MachineHalt& halt) {
        // Stop comes before the message, so the reason is printed after the front-end has ended.
        machine.stop();
        tell_error(halt.reason);
        return halt.exit_status;
    }
}

}  // namespace vrx::machine
