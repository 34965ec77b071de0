// The ten elementary screen operations: their places in screen_op_table,
// the built-in routines that start-up puts there, and the table filling.
//
// A table entry is a far pointer in the shared data segment; callers reach
// an operation only through its entry (the wrappers of screen.h), so a
// program can put a routine of its own in its place. Arguments are 16-bit
// words in the order given; a far pointer goes as offset, then segment.
#pragma once

#include <cstdint>
#include <span>

#include "platform/memory.h"

namespace vrx {

struct ScreenContext;

enum class ScreenOp : uint8_t {
    put_cell,         // character, row, column, attribute
    put_text,         // string offset, string segment, row, column, attribute -> column behind
    save_screen,      // buffer offset, buffer segment (4000 bytes)
    set_cursor,       // row, column
    restore_screen,   // buffer offset, buffer segment
    scroll_down,      // lines, top, left, bottom, right
    delete_cells,     // n, top, left, bottom, right
    insert_cells,     // n, top, left, bottom, right
    scroll_up,        // lines, top, left, bottom, right
    set_cursor_type,  // type
};
inline constexpr int screen_op_count = 10;

// The far pointer of the table entry for op.
machine::FarPtr screen_op_slot(ScreenOp op);

// The far block through which put_text hands host strings to the entry.
inline constexpr uint16_t text_scratch_size = 256;

// Installs the built-in routines and points every table entry at them.
void fill_screen_op_table(ScreenContext& ctx);

// Calls the routine in op's table entry; a call that fails (an entry that
// holds no routine) does nothing and gives 0.
uint16_t call_screen_op(ScreenContext& ctx, ScreenOp op, std::span<const uint16_t> args);

// The built-in routines themselves, rows and columns 1-based.
namespace builtin {
void put_cell(ScreenContext& ctx, uint16_t character, uint16_t row, uint16_t column, uint16_t attribute);
uint16_t put_text(ScreenContext& ctx, machine::FarPtr text, uint16_t row, uint16_t column, uint16_t attribute);
void save_screen(ScreenContext& ctx, machine::FarPtr buffer);
void restore_screen(ScreenContext& ctx, machine::FarPtr buffer);
void set_cursor(ScreenContext& ctx, uint16_t row, uint16_t column);
void scroll_up(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void scroll_down(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void delete_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void insert_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void set_cursor_type(ScreenContext& ctx, uint16_t type);
}  // namespace builtin

}  // namespace vrx
