// The one place that chooses the front-end: the terminal for people, the
// headless one (with the configured key script) for tests and scripted runs,
// the console one for programs of standard input and output.
#include "platform/frontend/console_frontend.h"
#include "platform/frontend/frontend.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/program_name.h"
#include "platform/terminal/run_on_machine.h"
#include "platform/terminal/terminal_frontend.h"

namespace vrx::machine {

std::unique_ptr<Frontend> make_frontend(const Config& config) {
    if (config.frontend == FrontendKind::terminal) return make_terminal_frontend(config);
    if (config.frontend == FrontendKind::console) return std::make_unique<ConsoleFrontend>();
    auto headless = std::make_unique<HeadlessFrontend>(config.screen_dump_dir, config.screen_format);
    if (!config.key_script.empty()) {
        KeyScript script = load_key_script(config.key_script);
        if (!script.ok()) {
            tell_error(script.error);
            return nullptr;
        }
        headless->push(script.items);
    }
    return headless;
}

}  // namespace vrx::machine
