// Launching programs and following the return protocol.
#pragma once

namespace vrx {

struct ShellContext;

enum class AfterProgram { menu, end_shell };

// Runs program current_program and every program it chains to; shows
// "Returning to program menu ..." unless a program ended the shell.
AfterProgram launch_programs(ShellContext& ctx);

}  // namespace vrx
