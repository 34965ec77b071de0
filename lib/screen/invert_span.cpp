// Reverse video for part of a row: colours swap, blink and intensity stay.
#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"
#include "lib/screen/video_memory.h"

namespace vrx {

uint8_t inverted_attribute(uint8_t a) {
    return uint8_t(((a & 0x07) << 4) | ((a >> 4) & 0x07) | (a & 0x88));
}

void invert_span(ScreenContext& ctx, uint16_t row, uint16_t first, uint16_t last) {
    for (int col = first; col <= int(last); ++col) {
        uint16_t cell = read_cell(ctx, row, col);
        write_cell(ctx, row, col, make_cell(uint8_t(cell), inverted_attribute(uint8_t(cell >> 8))));
    }
}

}  // namespace vrx
