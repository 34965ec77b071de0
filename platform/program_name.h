// The name a program goes by on standard error: the name it was started by,
// the last part of its command (argv[0]), as Unix programs name themselves.
// So the installed vrx-installer says "vrx-installer: ..." and the build's
// installer "installer: ...", each as the user typed it.
#pragma once

#include <string_view>

namespace vrx::machine {

// The last part of a command's path: "vrx" for "/usr/libexec/vrx/vrx".
std::string_view command_name(std::string_view command);

// The running program's name, from the command it was started by.
std::string_view program_name();

// One message on standard error: "NAME: TEXT" and a line end.
void tell_error(std::string_view text);

}  // namespace vrx::machine
