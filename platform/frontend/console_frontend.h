// The front-end of console programs: they talk through standard input and
// output only, so the machine leaves the terminal alone.
#pragma once

#include <array>

#include "platform/frontend/frontend.h"

namespace vrx::machine {

// Draws nothing and has no keys: a wait for a key ends the program. The
// console device's text reaches the host with Linux line ends: a program
// writes CR LF (DOS text mode), the host gets LF; files keep their CR LF.
class ConsoleFrontend : public Frontend {
public:
    void poll(Machine& machine) override;
    void wait(Machine& machine) override;
    void console_output(int fd, std::string& bytes) override;
    void stop(Machine& machine) override;

private:
    // A CR that ended the last write to standard output or error: the next
    // write shows whether it was the first half of a CR LF.
    std::array<bool, 3> held_cr_{};
};

}  // namespace vrx::machine
