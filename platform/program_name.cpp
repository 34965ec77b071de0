// The program's name on standard error, from the command that started it.
#include "platform/program_name.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace vrx::machine {

std::string_view command_name(std::string_view command) {
    size_t slash = command.find_last_of('/');
    return slash == std::string_view::npos ? command : command.substr(slash + 1);
}

std::string_view program_name() {
    // The C library keeps the command the program was started by.
    return command_name(program_invocation_name);
}

void tell_error(std::string_view text) {
    std::string line(program_name());
    line += ": ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace vrx::machine
