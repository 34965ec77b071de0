// What the macro editor draws: the framed list of the table's macros with
// the key line under it, and key names in their key colours.
//
//   col 1       9                                                      80
//   row  1  ╔═══════╤══════════════════════════════════════════════════╗
//   row  2  ║  Key  │                     Macro String                 ║
//   row  3  ╠═══════╪══════════════════════════════════════════════════╣
//   row  4  ║ F2    │ aCrF5b                 (table entry 0; 18 rows)  ║
//   row 22  ╚═══════╧══════════════════════════════════════════════════╝
//   row 24        F3=Define F4=Remove                     F8=Clear        F10=Done
#pragma once

#include <cstdint>

namespace vrx {

struct FormsContext;

inline constexpr uint16_t macro_list_first_row = 4;
inline constexpr uint16_t macro_key_column = 3;
inline constexpr uint16_t macro_codes_column = 11;

// A printable code (low byte 32 or more) in attr_panel, a named key
// (control character or extended key) in attr_band.
uint8_t key_colour(FormsContext& ctx, uint16_t code);

// Rows 1 to 22 and the key line on menu_row.
void draw_macro_editor(FormsContext& ctx);

}  // namespace vrx
