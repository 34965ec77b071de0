// vrxmachine: starts the machine alone and shows what it is configured with,
// for trying the front-ends and key scripts before the programs run on it.
#include <string>

#include "platform/machine.h"
#include "platform/terminal/run_on_machine.h"

using namespace vrx::machine;

namespace {

void put_line(Machine& m, int row, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size() && i < 80; ++i) {
        FarPtr cell{uint16_t(row * 160 + i * 2), m.bios.video_segment()};
        m.memory.write8(cell, uint8_t(text[i]));
        m.memory.write8(cell.plus(1), attr);
    }
}

int show_machine(Machine& m) {
    m.bios.set_video_mode(m.bios.video_mode());
    put_line(m, 0, " The vrx machine", 0x70);
    int row = 2;
    for (const DriveMapping& d : m.config().drives)
        put_line(m, row++, std::string(" ") + d.letter + ": is " + d.host_root, 0x07);
    put_line(m, row + 1, " Free DOS memory: " + std::to_string(m.arena.largest_free() * 16) + " bytes", 0x07);
    put_line(m, 23, " Press Esc to leave.", 0x0F);
    m.bios.set_cursor_position(0, 23, 21);
    while (m.bios.key_read() != 0x011B) {
    }
    return 0;
}

}  // namespace

int main() { return run_on_machine(show_machine); }
