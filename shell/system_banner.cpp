// The System banner: the backdrop with SYSTEM in block letters.
//
// Pattern characters: 'X' the letter body (full block, attr_panel), 'Z'
// the shadow at the left of each stroke (full block in colour, shade
// otherwise, attr_band), blank the band (a panel-coloured space in colour,
// shade in attr_band_mono otherwise).
#include <array>
#include <string_view>

#include "shell/shell_state.h"
#include "lib/utilities/utilities_context.h"
#include "lib/screen/screen.h"
#include "shell/title_screen.h"

namespace vrx {

namespace {

constexpr std::array<std::string_view, 7> banner = {
    "ZXXXXXXX                   ZX",
    "ZX       ZX   ZX ZXXXXXX ZXXXXX ZXXXXXX ZXXXXXXXXX",
    "ZXXXXXXX ZX   ZX ZX        ZX   ZX   ZX ZX  ZX  ZX",
    "      ZX ZX   ZX ZXXXXXX   ZX   ZXXXXXX ZX  ZX  ZX",
    "      ZX ZX   ZX      ZX   ZX   ZX      ZX  ZX  ZX",
    "ZXXXXXXX ZXXXXXX ZXXXXXX   ZX   ZXXXXXX ZX      ZX",
    "              ZX",
};
constexpr uint16_t first_row = 5, first_column = 16;
constexpr uint8_t full_block = 0xDB, dark_shade = 0xB2;

}  // namespace

void draw_system_banner(ShellContext& ctx) {
    draw_backdrop(ctx);
    const ScreenScheme& s = ctx.screen.scheme;
    const bool colour = ctx.screen.video_mode == 3;
    for (size_t r = 0; r < banner.size(); ++r) {
        for (size_t c = 0; c < banner[r].size(); ++c) {
            uint16_t row = uint16_t(first_row + r), col = uint16_t(first_column + c);
            switch (banner[r][c]) {
            case 'X': put_cell(ctx, full_block, row, col, s.attr_panel); break;
            case 'Z': put_cell(ctx, colour ? full_block : dark_shade, row, col, s.attr_band); break;
            default:
                if (colour)
                    put_cell(ctx, ' ', row, col, s.attr_panel);
                else
                    put_cell(ctx, dark_shade, row, col, s.attr_band_mono);
            }
        }
    }
}

}  // namespace vrx
