// Palette files and the active palette: loading a palette file (which
// makes it active), editing one on the palette form pages, its printout,
// the Palettes menu, and the bracket that lets a program use another
// palette for one job.
//
// A palette file is a line file of 34 lines, type "=pal", in the data
// directory unless its name gives one:
//   line 0        the file's own name ("bright.pal")
//   line 1        the palette's description, kept by the form pages
//   line 2 + 2k   colour number of entry k (A for k = 0 ... P for 15), "7"
//   line 3 + 2k   notes on entry k, free text ("red")
// A colour line is read as the run-time reads decimals: "7" is 7, "abc" 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vrx {

struct PaletteContext;
struct FileBlock;

inline constexpr int palette_file_lines = 34;
inline constexpr uint16_t palette_form_number = 511;  // the first palette page of the system overlay file

// A name makes that file the active palette: 0, or -1 when it cannot be
// read (the reader has told the user why), the active palette unchanged.
// An empty name deactivates: every entry the default colour, no file
// active, 0.
int load_palette(PaletteContext& ctx, std::string_view name);

// The setup's palette, activated at start-up; empty: none.
void set_default_palette(PaletteContext& ctx, std::string name);

// Edits a palette file on the palette form pages and saves it with its
// .bpa backup. mode 0 creates it from template (empty: empty lines), 1
// edits the existing file. Saving the active palette's file makes the new
// colours active at once. The key that ended the edit, 27 when nothing was
// saved.
uint16_t edit_palette_file(PaletteContext& ctx, std::string_view name, std::string_view template_name, uint16_t mode);

// For programs: makes the named palette active for one job, quietly (file
// errors fail without retry questions until the job ends). An empty name,
// "(active)", or the active file's own name keep the active palette; a
// file that cannot be read shows message 14 and keeps it too. A non-zero
// save_screen keeps the whole screen in the help screen buffer.
void begin_palette_job(PaletteContext& ctx, uint16_t save_screen, std::string_view name);
// Gives back the palette, the file name and the retry setting that were in
// force before the job; a non-zero restore_screen brings the screen back
// and closes device slot 0, otherwise slot 1 is closed.
void end_palette_job(PaletteContext& ctx, uint16_t restore_screen);

// The full path of a palette name (data directory, type "=pal"), or empty
// when it does not parse; file_status is left as it was.
std::string palette_path(PaletteContext& ctx, std::string_view name);

// The printout of a palette file named by the user, through the printer
// chosen at setup, once the user pressed Enter at the printing question.
void print_palette_file(PaletteContext& ctx, std::string_view name);

// The printout's text, read line by line from the open palette file in
// block and headed with base_name: from the three blank lines to the
// closing form feed, lines ended by a line feed alone. A file that ends
// early gives what was read up to there, then the form feed.
std::string palette_listing(PaletteContext& ctx, FileBlock& block, std::string_view base_name);

}  // namespace vrx
