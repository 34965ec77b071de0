// The shell's context: the whole library's seams, and the shell's own.
#include "lib/macros/library_seams.h"
#include "shell/shell_state.h"

namespace vrx {

ShellContext::ShellContext(machine::Machine& machine, ShellSeams seams, ContextSettings settings)
    : Context(machine, settings, library_seams()), shell_seams(seams) {}

}  // namespace vrx
