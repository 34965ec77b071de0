// The menu bar: a prompt and items on one row (two when they do not fit),
// the current item in reverse video. Left/Right, "-"/"+", Backspace and
// space move over the non-empty items (wrapping), a first letter chooses at
// once, Enter, ESC and F10 leave. The selection (1-based) holds the current
// item on entry and the chosen one on return, whatever the key.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vrx {

struct DialogsContext;

// Full mode: keeps help_location (one hex digit per menu level, the level
// taken from menu_depth), shows autohelp, and hands keys it does not
// understand to edit_key_hook. Gives 13, 27 or 0x4400.
uint16_t menu_bar(DialogsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, int16_t& selection,
                  std::span<const std::string> items);
// Plain mode: no help context, autohelp off while it runs, refused keys buzz.
uint16_t menu_bar_plain(DialogsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt,
                        int16_t& selection, std::span<const std::string> items);

// The function-key label line on fkey_row: "F1=Help", the labels of F2 to
// F9 whose mask bit is set (bit 7 F2 ... bit 0 F9), "F10=Done".
void draw_fkey_line(DialogsContext& ctx, uint8_t mask);

}  // namespace vrx
