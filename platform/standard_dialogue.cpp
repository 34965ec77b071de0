// The import utilities' text on the standard handles.
#include "platform/standard_dialogue.h"

#include "platform/dos/write_all.h"
#include "platform/machine.h"

namespace vrx::machine {

// Builds the whole converted text first, so that it goes out in one write_all call. Every line
// feed gains a CR, even one that already follows a CR.
bool write_text(Machine& machine, uint16_t handle, std::string_view text) {
    std::string bytes;
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return write_all(machine.dos, handle, bytes);
}

std::string too_long(std::string_view what, size_t limit) {
    return std::string(what) + " longer than " + std::to_string(limit) + " characters";
}

}  // namespace vrx::machine
