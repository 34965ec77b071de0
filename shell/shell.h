// The shell: start-up, the Programs menu and its main loop, program
// launching with the return protocol, and the System menu.
//
// A program is entry 1 of its overlay file and returns a number: 0 back to
// the Programs menu, 1 to 7 start that program at once, 8 the menu with
// System highlighted, 9 and above end the shell.
#pragma once

#include <cstdint>

namespace vrx {

struct ShellContext;

// The shell's main routine: returns when the user quits, a program asks to
// end (0), or start-up fails (1, with ctx.shell.startup_failure saying
// why); the video mode found at start-up is back then.
int run_shell(ShellContext& ctx);

// The System program: the banner and the "System: " menu until ESC or F10.
void system_menu(ShellContext& ctx);

}  // namespace vrx
