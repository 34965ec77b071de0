// Setting and reading the BIOS video mode.
#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

// Bits 4-5 of the equipment byte tell the BIOS which display the mode
// belongs to: 11 monochrome, 00 (modes 8 to 16, the graphics adapters' own
// modes), 10 80 x 25 colour for every other mode.
uint8_t display_bits(uint16_t mode) {
    int8_t m = int8_t(mode);
    if (m == 7) return 0x30;
    if (m >= 8 && m <= 16) return 0x00;
    return 0x20;
}

}  // namespace

void set_video_mode(ScreenContext& ctx, uint16_t mode) {
    ctx.screen.video_mode = mode;
    machine::FarPtr equipment{machine::layout::bda_equipment, machine::layout::bios_data_segment};
    uint8_t byte = ctx.machine.memory.read8(equipment);
    ctx.machine.memory.write8(equipment, uint8_t((byte & ~0x30) | display_bits(mode)));
    ctx.machine.bios.set_video_mode(uint8_t(mode));
}

uint16_t get_video_mode(ScreenContext& ctx) { return ctx.machine.bios.video_mode(); }

}  // namespace vrx
