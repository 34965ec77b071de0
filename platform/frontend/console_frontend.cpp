// A front-end that shows nothing, for programs that use only standard input
// and output.
#include "platform/frontend/console_frontend.h"

#include <unistd.h>

#include "platform/halt.h"

namespace vrx::machine {

void ConsoleFrontend::poll(Machine&) {}

void ConsoleFrontend::wait(Machine&) {
    throw MachineHalt{"a console program waited for a key", 1};
}

void ConsoleFrontend::console_output(int fd, std::string& bytes) {
    if (fd < 0 || size_t(fd) >= held_cr_.size() || bytes.empty()) return;
    std::string out;
    out.reserve(bytes.size() + 1);
    if (held_cr_[size_t(fd)] && bytes.front() != '\n') out += '\r';
    held_cr_[size_t(fd)] = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            out += bytes[i];
        } else if (i + 1 == bytes.size()) {
            held_cr_[size_t(fd)] = true;
        } else if (bytes[i + 1] != '\n') {
            out += '\r';  // a lone CR stays: it returns to the line's start
        }
    }
    bytes = std::move(out);
}

// A CR still held is the program's last byte: it goes out as written.
void ConsoleFrontend::stop(Machine&) {
    for (size_t fd = 1; fd < held_cr_.size(); ++fd) {
        if (!held_cr_[fd]) continue;
        held_cr_[fd] = false;
        [[maybe_unused]] ssize_t n = ::write(int(fd), "\r", 1);
    }
}

}  // namespace vrx::machine
