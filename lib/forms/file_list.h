// The file selection list: building the shell's one list of directory
// entries from a wild-card pattern, sorting it, drawing it in its box,
// scrolling and marking, and the choosers built on it.
//
// Entries are numbered from 1. The box spans rows 1 to message_row - 2 and
// columns 5 to 80; entries sit on rows 6 to 20, fifteen to a page; the
// cursor marker (two double lines and a triangle) sits at column 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/forms/forms_context.h"
#include "lib/core/far_memory.h"
#include "lib/files/file_entry.h"

namespace vrx {

namespace list_layout {
inline constexpr uint16_t left_column = 5, right_column = 80;
inline constexpr std::array<uint16_t, 5> separator_columns{16, 22, 46, 57, 71};
inline constexpr uint16_t first_entry_row = 6, last_entry_row = 20, page_rows = 15;
inline constexpr uint16_t line_column = 7;  // where an entry line starts
}  // namespace list_layout

// Sort keys.
namespace sort_key {
inline constexpr uint16_t name = 1, type = 2, date_time = 3, size = 4;
}

// Modes of choose_from_list.
namespace list_mode {
inline constexpr uint16_t pick_one = 1, mark_several = 2;
}

FileEntry* file_list_entry(FormsContext& ctx, uint16_t n);  // n from 1 to count, else null

void clear_file_list(FormsContext& ctx);
// A new entry at the end of the list, in a far heap block the list owns,
// for the caller to fill; null, with "Insufficient memory" shown, when
// there is no room.
machine::FarPtr add_file_list_entry(FormsContext& ctx);
// The directory the names in the list are in (ending in a backslash).
void set_list_directory(FormsContext& ctx, std::string directory);
// Appends the files matching pattern (a path with wild cards, completed
// from the data directory, "plan" meaning plan.*); the new count.
uint16_t build_file_list(FormsContext& ctx, std::string_view pattern);
void sort_file_list(FormsContext& ctx, uint16_t primary, uint16_t secondary);
// Negative when a sorts before b under key (and the secondary key when the
// key finds them equal), 0 when equal, positive otherwise.
int compare_file_entries(const FileEntry& a, const FileEntry& b, uint16_t primary, uint16_t secondary);
int any_marked(FormsContext& ctx);

// The 72-character entry line: name, extension, type name, size (or
// "<DIR>   "), date as " 5-Mar-1987", time as " 1:07p", 3 blanks apart.
std::string entry_line(const FileEntry& entry);

void draw_list_frame(FormsContext& ctx, uint8_t attribute);
void show_file_list(FormsContext& ctx);
void show_file_list_with_space(FormsContext& ctx);
// The capacity line under the box: the mark keys, then the capacity and the
// free space in KiB, ending at column 80. Figures of five digits stand
// where they always stood; larger ones (up to the 2 GiB that DOS can tell)
// take their room from the gap in between, so both stay whole.
std::string capacity_line(uint32_t capacity_bytes, uint32_t free_bytes);
void draw_list_page(FormsContext& ctx);
void draw_list_entry(FormsContext& ctx, uint16_t row, uint16_t n);  // row 0 prints the line
// Blanks the marker at the previous cursor row and draws it at the cursor row.
void draw_cursor_marker(FormsContext& ctx);
uint16_t list_key(FormsContext& ctx, uint16_t key);
void toggle_current_mark(FormsContext& ctx);

// 0x4400 (F10) when the user chose, 27 when not; the list stays filled.
uint16_t choose_from_list(FormsContext& ctx, std::string_view pattern, uint16_t mode);
int ask_list_directory(FormsContext& ctx, std::string& buffer);  // 1 with the directory in buffer
// 1 with the chosen name in out (bare when it lies in the data directory),
// 0 with out empty when the user cancelled.
int pick_file(FormsContext& ctx, std::string_view pattern, std::string& out);
// Stores the marked names at first, first + step, ... (at most maximum);
// the number stored.
int pick_files(FormsContext& ctx, std::string_view pattern, LineArray lines, size_t first, size_t step, size_t maximum);

// A field's file type is a type code ("=pal", "+?df"); the list is built
// from the extension pattern behind its signs.
std::string extension_pattern(std::string_view type_code);

// Hands pick_file to the form runner as file_pick_hook, a far routine
// (file type, name buffer) that a program may replace.
void install_file_pick_hooks(FormsContext& ctx);

}  // namespace vrx
