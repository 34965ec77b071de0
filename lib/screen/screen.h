// The text screen: 80 columns by 25 rows, rows and columns from 1.
//
// The first ten operations go through screen_op_table (screen_ops.h) with
// their arguments unchanged; the rest are drawn from them or call the BIOS.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/memory.h"

namespace vrx {

struct ScreenContext;

// Through the table.
void put_cell(ScreenContext& ctx, uint16_t character, uint16_t row, uint16_t column, uint16_t attribute);
// Writes text from (row, column) on, without clipping (past column 80 it
// goes on at the next row), and gives the column behind the last character:
// 10 characters from column 75 give 85.
uint16_t put_text(ScreenContext& ctx, std::string_view text, uint16_t row, uint16_t column, uint16_t attribute);
uint16_t put_text(ScreenContext& ctx, machine::FarPtr text, uint16_t row, uint16_t column, uint16_t attribute);
void save_screen(ScreenContext& ctx, machine::FarPtr buffer);     // 4000 bytes: 2000 cells, row by row
void restore_screen(ScreenContext& ctx, machine::FarPtr buffer);
void set_cursor(ScreenContext& ctx, uint16_t row, uint16_t column);
// Lines 0 clears the window, in the attribute of its top left cell; the
// cursor is left at (top, left).
void scroll_up(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void scroll_down(ScreenContext& ctx, uint16_t lines, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void delete_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
void insert_cells(ScreenContext& ctx, uint16_t n, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right);
// 0 hidden, 1 underline, 2 half block, 3 full block; any other type changes nothing.
void set_cursor_type(ScreenContext& ctx, uint16_t type);

// Clearing.
void clear_screen(ScreenContext& ctx);  // spaces in attribute 7
void clear_row(ScreenContext& ctx, uint16_t row);  // in attr_normal
void clear_row(ScreenContext& ctx, uint16_t row, uint8_t attribute);
void clear_prompt_rows(ScreenContext& ctx);  // message_row, then menu_row

// A double-line box on a window cleared in attribute.
void draw_box(ScreenContext& ctx, uint16_t top, uint16_t left, uint16_t bottom, uint16_t right, uint8_t attribute);
// Swaps foreground and background colours of the cells from first to last
// (inclusive); the blink and intensity bits stay: 0x1E becomes 0x69.
void invert_span(ScreenContext& ctx, uint16_t row, uint16_t first, uint16_t last);
uint8_t inverted_attribute(uint8_t attribute);

// The cursor: position 1-based, shape lines as the BIOS has them.
void get_cursor(ScreenContext& ctx, uint16_t& row, uint16_t& column, uint8_t& start_line, uint8_t& end_line);
void save_cursor(ScreenContext& ctx, uint16_t type);  // into the save slots, then set_cursor_type(type)
void restore_cursor(ScreenContext& ctx);

// The video mode: set_video_mode also sets the display bits of the
// equipment byte; get_video_mode reads the BIOS's current mode.
void set_video_mode(ScreenContext& ctx, uint16_t mode);
uint16_t get_video_mode(ScreenContext& ctx);

}  // namespace vrx
