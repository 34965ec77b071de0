// Macro files: the macro table on disk, loaded into the table (which makes
// the file the active one) and saved back from it after every change.
//
// The format, all numbers 16-bit little-endian words: the file mark
// 0x1111, one record per used table entry in table order (at most 18),
// then a count of 0 as the end mark. A record is the count n of codes
// (1 to 52), the macro key, and the n codes in playing order without an
// ending 0. Nothing behind the end mark, or behind an 18th record, is read.
//
// F2 (0x3C00) playing "hi", then the end mark:
//   11 11 | 02 00 | 00 3C | 68 00 69 00 | 00 00
//   mark    n = 2   key F2  'h'   'i'     end
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx {

struct FormsContext;

inline constexpr uint16_t macro_file_mark = 0x1111;

// Loads the named file (type "=mac", the data directory unless the name
// gives one) into the macro table and makes it the active macro file; 1
// on success.
//
// A file that cannot be opened, or whose first word is not the mark,
// changes nothing (a wrong mark, or a file too short to hold one, shows
// message 38 "Invalid macro file"). Past the mark the table is emptied, so
// any later failure (a record cut short or holding more than 52 codes, a
// key of 0 or one already loaded, a read error, no memory for a string)
// leaves an empty table and no macro file active: a later save can never
// write this file's first records under another file's name. A damaged
// record shows message 38; read errors and a lack of memory have been
// told to the user by then.
int load_macro_file(FormsContext& ctx, std::string_view name);

// Writes the table to active_macro_file through a temporary file (%ma)
// that takes the name only when complete; with backups on, the old file
// becomes the .bma backup. A failed save leaves the old file as it was.
// 1 on success; 0 also when no macro file is active.
//
// A macro with no codes is left out of the file: its count of 0 would be
// read back as the end mark and lose the macros behind it. Such a key
// gives its own code either way.
int save_macro_file(FormsContext& ctx);

}  // namespace vrx
