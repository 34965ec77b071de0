// Cells of the text screen in video memory, each read or written under the
// horizontal retrace wait so that colour adapters show no snow.
#pragma once

#include <cstdint>

namespace vrx {

struct ScreenContext;

// The video memory segment of the current mode: 0xB000 in mode 7, else 0xB800.
uint16_t video_segment(ScreenContext& ctx);

// A cell as one word: attribute * 256 + character. Rows and columns are
// 1-based; a column past 80 continues on the next row, as the byte offset
// (row - 1) * 160 + (column - 1) * 2 says.
uint16_t read_cell(ScreenContext& ctx, int row, int column);
void write_cell(ScreenContext& ctx, int row, int column, uint16_t cell);

// Waits until the display is in horizontal retrace (the status port at the
// CRT controller base + 6 first shows bit 0 clear, then set).
void wait_for_retrace(ScreenContext& ctx);

inline uint16_t make_cell(uint8_t character, uint8_t attribute) {
    return uint16_t(attribute << 8 | character);
}

}  // namespace vrx
