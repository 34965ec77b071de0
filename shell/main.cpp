// The vrx program: checks its command line, then runs the shell on the machine.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "overlays/overlay_routines.h"
#include "shell/shell_state.h"
#include "shell/shell.h"
#include "shell/stack_size.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + 1, argv + argc);
    // The stack size only mattered to the real-mode run time; it is still
    // checked so that a bad word is refused as it always was.
    if (!vrx::stack_size_from(words)) {
        std::fprintf(stderr, "Invalid stack size\n");
        return 1;
    }
    // A start that fails says why once the terminal is the user's again.
    std::string failure;
    int status = vrx::machine::run_on_machine([&](vrx::machine::Machine& m) {
        vrx::ShellContext ctx(m);
        vrx::register_overlay_routines(ctx);
        int result = vrx::run_shell(ctx);
        failure = ctx.shell.startup_failure;
        return result;
    });
    if (!failure.empty()) std::fprintf(stderr, "vrx: %s\n", failure.c_str());
    return status;
}
