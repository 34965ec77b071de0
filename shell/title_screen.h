// The title screen, the backdrop behind it and behind the System menu, and
// the System banner.
#pragma once

namespace vrx {

struct ShellContext;

// Rows 1 to 22: the band (cleared in colour, shaded otherwise) over rows
// 1-13, lines on rows 14-21, blanks on row 22; the band title on row 21
// once the title screen has been shown.
void draw_backdrop(ShellContext& ctx);
void show_title_screen(ShellContext& ctx);
// The backdrop with SYSTEM in block letters on rows 5 to 11.
void draw_system_banner(ShellContext& ctx);

}  // namespace vrx
