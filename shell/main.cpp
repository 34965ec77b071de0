// The vrx program: answers -h, --help and --version, refuses an unknown
// option, checks its command line, then runs the shell on the machine.
#include <string>
#include <string_view>
#include <vector>

#include "overlays/overlay_routines.h"
#include "platform/program_about.h"
#include "platform/program_name.h"
#include "platform/terminal/run_on_machine.h"
#include "shell/shell_state.h"
#include "shell/shell.h"
#include "shell/stack_size.h"

namespace {

constexpr vrx::machine::ProgramAbout about{
    "vrx", "[=N]",
    "The presentation-graphics shell: the title screen, the Programs menu and\n"
    "the System program, on an emulated PC in this terminal. The directory it\n"
    "is started in is its C: drive and holds the installed system; the\n"
    "installed vrx starts the system that vrx-setup made.\n"
    "\n"
    "  =N   the stack size in bytes, at most 65534 (less than 512 counts as 512);\n"
    "       a word =N that is no such number ends vrx with exit status 1\n"};

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = vrx::machine::answer_about(argc, argv, about)) return *answered;
    std::vector<std::string_view> words(argv + 1, argv + argc);
    // The stack size only mattered to the real-mode run time; it is still
    // checked so that a bad word is refused as it always was.
    if (!vrx::stack_size_from(words)) {
        vrx::machine::tell_error("Invalid stack size");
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
    if (!failure.empty()) vrx::machine::tell_error(failure);
    return status;
}
