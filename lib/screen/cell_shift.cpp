// The built-in delete_cells and insert_cells: the cells of each row of a
// window move left or right by n, and the cells that open up become blanks.
//
// With n = 1 (the only count the library passes) both stay inside columns
// left to right: delete removes the cell at left and blanks right, insert
// blanks left and drops the cell at right. A larger n moves by n within the
// same columns. The blank takes the attribute of the last cell moved; when
// nothing moves (left equals right, or n covers the window) the blanks take
// the attribute of the cell at right (delete) or left (insert).
#include "lib/screen/screen_context.h"
#include "lib/screen/screen_ops.h"
#include "lib/screen/video_memory.h"

namespace vrx::builtin {

namespace {

uint16_t blank_like(uint16_t cell) { return uint16_t((cell & 0xFF00) | ' '); }

}  // namespace

void delete_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    if (n == 0 || left > right) return;
    int width = right - left + 1;
    int shift = n < width ? n : width;
    for (int row = top; row <= int(bottom); ++row) {
        uint16_t last = read_cell(ctx, row, right);
        for (int col = left; col + shift <= int(right); ++col) {
            last = read_cell(ctx, row, col + shift);
            write_cell(ctx, row, col, last);
        }
        for (int col = right - shift + 1; col <= int(right); ++col) write_cell(ctx, row, col, blank_like(last));
    }
}

void insert_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right) {
    if (n == 0 || left > right) return;
    int width = right - left + 1;
    int shift = n < width ? n : width;
    for (int row = top; row <= int(bottom); ++row) {
        uint16_t last = read_cell(ctx, row, left);
        for (int col = right; col - shift >= int(left); --col) {
            last = read_cell(ctx, row, col - shift);
            write_cell(ctx, row, col, last);
        }
        for (int col = left; col < int(left) + shift; ++col) write_cell(ctx, row, col, blank_like(last));
    }
}

}  // namespace vrx::builtin
