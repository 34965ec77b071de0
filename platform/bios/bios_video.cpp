// The BIOS video services (INT 10h) over text video memory: mode, cursor,
// character and attribute at the cursor, and window scrolling.
//
// A text page is 80 x 25 cells of two bytes (character, attribute); page n
// of the colour adapter starts 4096 bytes after page n - 1, the monochrome
// adapter has page 0 only.
#include <algorithm>

#include "platform/bios/bios.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr int pages = 8;
constexpr uint16_t page_bytes = 0x1000;
constexpr uint8_t blank = ' ', clear_attr = 0x07;

FarPtr bda(uint16_t offset) { return FarPtr{offset, layout::bios_data_segment}; }

bool is_mono(uint8_t mode) { return mode == 7; }

}  // namespace

void Bios::set_video_mode(uint8_t mode) {
    Memory& memory = machine_.memory;
    memory.write8(bda(layout::bda_video_mode), mode);
    memory.write16(bda(layout::bda_columns), columns);
    memory.write16(bda(layout::bda_crtc_base), is_mono(mode) ? 0x3B4 : 0x3D4);
    uint16_t segment = video_segment();
    uint16_t span = is_mono(mode) ? page_bytes : uint16_t(pages * page_bytes);  // 4 KiB, 32 KiB
    for (uint16_t offset = 0; offset < span; offset += 2)
        memory.write16(FarPtr{offset, segment}, uint16_t(clear_attr << 8 | blank));
    for (uint8_t page = 0; page < pages; ++page) set_cursor_position(page, 0, 0);
    // The shapes the adapters' own BIOS sets: an underline on the last
    // scan lines of the character box (8 lines colour, 14 lines mono).
    if (is_mono(mode))
        set_cursor_shape(11, 12);
    else
        set_cursor_shape(6, 7);
}

uint8_t Bios::video_mode() const { return machine_.memory.read8(bda(layout::bda_video_mode)); }

uint16_t Bios::video_segment() const {
    return is_mono(video_mode()) ? layout::mono_video_segment : layout::colour_video_segment;
}

void Bios::set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    if (page >= pages) return;
    machine_.memory.write16(bda(uint16_t(layout::bda_cursor_pos + page * 2)),
                            uint16_t(row << 8 | column));
}

CursorState Bios::cursor(uint8_t page) const {
    const Memory& memory = machine_.memory;
    uint16_t position = memory.read16(bda(uint16_t(layout::bda_cursor_pos + (page % pages) * 2)));
    uint16_t shape = memory.read16(bda(layout::bda_cursor_shape));
    return CursorState{uint8_t(position >> 8), uint8_t(position), uint8_t(shape >> 8), uint8_t(shape)};
}

void Bios::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    machine_.memory.write16(bda(layout::bda_cursor_shape), uint16_t(start_line << 8 | end_line));
}

namespace {

// The cell of (row, column) on a page, or nothing off the page.
std::optional<FarPtr> cell_at(uint16_t segment, bool mono, uint8_t page, int row, int column) {
    if (row < 0 || row >= Bios::rows || column < 0 || column >= Bios::columns) return std::nullopt;
    if (mono) page = 0;
    return FarPtr{uint16_t(page * page_bytes + (row * Bios::columns + column) * 2), segment};
}

}  // namespace

uint16_t Bios::read_char_attr(uint8_t page) const {
    CursorState at = cursor(page);
    auto cell = cell_at(video_segment(), is_mono(video_mode()), page % pages, at.row, at.column);
    return cell ? machine_.memory.read16(*cell) : uint16_t(clear_attr << 8 | blank);
}

void Bios::write_char_attr(uint8_t page, uint8_t character, uint8_t attribute, uint16_t count) {
    CursorState at = cursor(page);
    int index = at.row * columns + at.column;
    for (uint16_t i = 0; i < count && index + i < rows * columns; ++i) {
        int cell_index = index + i;
        auto cell = cell_at(video_segment(), is_mono(video_mode()), page % pages,
                            cell_index / columns, cell_index % columns);
        if (cell) machine_.memory.write16(*cell, uint16_t(attribute << 8 | character));
    }
}

namespace {

struct Window {
    int top, left, bottom, right;
    int height() const { return bottom - top + 1; }
};

// The window clipped to the screen; nothing when it holds no cell.
std::optional<Window> clip(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    Window w{top, left, std::min<int>(bottom, Bios::rows - 1), std::min<int>(right, Bios::columns - 1)};
    if (w.top > w.bottom || w.left > w.right) return std::nullopt;
    return w;
}

// Moves window rows by lines (positive up, negative down) and blanks the
// rows that are left behind; a shift of the whole height or more clears it.
void shift_rows(Memory& memory, uint16_t segment, const Window& w, int lines, uint8_t fill_attr) {
    int height = w.height();
    if (lines == 0 || lines >= height || -lines >= height) lines = height;
    int count = lines > 0 ? lines : -lines;
    auto cell = [segment](int row, int column) {
        return FarPtr{uint16_t((row * Bios::columns + column) * 2), segment};
    };
    auto copy_row = [&](int to, int from) {
        for (int c = w.left; c <= w.right; ++c) memory.write16(cell(to, c), memory.read16(cell(from, c)));
    };
    auto blank_row = [&](int row) {
        for (int c = w.left; c <= w.right; ++c) memory.write16(cell(row, c), uint16_t(fill_attr << 8 | ' '));
    };
    if (lines > 0) {
        for (int r = w.top; r + count <= w.bottom; ++r) copy_row(r, r + count);
        for (int r = std::max(w.top, w.bottom - count + 1); r <= w.bottom; ++r) blank_row(r);
    } else {
        for (int r = w.bottom; r - count >= w.top; --r) copy_row(r, r - count);
        for (int r = w.top; r <= std::min(w.bottom, w.top + count - 1); ++r) blank_row(r);
    }
}

}  // namespace

void Bios::scroll_up(uint8_t lines, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                     uint8_t fill_attr) {
    if (auto w = clip(top, left, bottom, right))
        shift_rows(machine_.memory, video_segment(), *w, lines == 0 ? w->height() : lines, fill_attr);
}

void Bios::scroll_down(uint8_t lines, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                       uint8_t fill_attr) {
    if (auto w = clip(top, left, bottom, right))
        shift_rows(machine_.memory, video_segment(), *w, lines == 0 ? -w->height() : -int(lines), fill_attr);
}

}  // namespace vrx::machine
