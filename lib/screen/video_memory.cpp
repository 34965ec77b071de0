// Retrace-synchronised cell access to video memory.
#include "lib/screen/video_memory.h"

#include "lib/screen/screen_context.h"

namespace vrx {

namespace {

using machine::FarPtr;

// A real adapter toggles its status bit many times per millisecond; the
// bound only keeps a program alive whose BIOS data area names no adapter.
constexpr int max_status_reads = 1 << 16;

FarPtr cell_address(ScreenContext& ctx, int row, int column) {
    return FarPtr{uint16_t((row - 1) * 160 + (column - 1) * 2), video_segment(ctx)};
}

}  // namespace

uint16_t video_segment(ScreenContext& ctx) {
    return ctx.screen.video_mode == 7 ? machine::layout::mono_video_segment
                                      : machine::layout::colour_video_segment;
}

void wait_for_retrace(ScreenContext& ctx) {
    auto& m = ctx.machine;
    uint16_t port = uint16_t(
        m.memory.read16(FarPtr{machine::layout::bda_crtc_base, machine::layout::bios_data_segment}) + 6);
    int reads = 0;
    while ((m.ports.in(port) & 1) && ++reads < max_status_reads) {
    }
    // Interrupts would be disabled from here to the cell access; nothing
    // interrupts the machine between two of its calls.
    reads = 0;
    while (!(m.ports.in(port) & 1) && ++reads < max_status_reads) {
    }
}

uint16_t read_cell(ScreenContext& ctx, int row, int column) {
    wait_for_retrace(ctx);
    return ctx.machine.memory.read16(cell_address(ctx, row, column));
}

void write_cell(ScreenContext& ctx, int row, int column, uint16_t cell) {
    wait_for_retrace(ctx);
    ctx.machine.memory.write16(cell_address(ctx, row, column), cell);
}

}  // namespace vrx
