// Loading a palette file, which makes it the active palette, and
// deactivating the palette.
#include <array>
#include <utility>

#include "lib/palette/palette_context.h"
#include "lib/core/far_memory.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/palette/palette.h"
#include "lib/forms/validators.h"

namespace vrx {

void set_default_palette(PaletteContext& ctx, std::string name) { ctx.palette.default_palette = std::move(name); }

int load_palette(PaletteContext& ctx, std::string_view name) {
    PaletteState& palette = ctx.palette;
    if (name.empty()) {
        palette.active_palette.fill(palette.default_palette_colour);
        ctx.palette.active_palette_file.clear();
        return 0;
    }
    std::array<machine::FarPtr, palette_file_lines> storage{};
    LineArray lines(storage);
    lines_clear(ctx, lines);
    int result = -1;
    if (read_line_file(ctx, name, DIR_DATA, type_code::palette, lines) == 0) {
        // Only a whole file changes the palette: the colours are taken once
        // every line has been read.
        for (int k = 0; k < palette_entries; ++k)
            palette.active_palette[size_t(k)] =
                uint16_t(decimal_value(ctx.machine.memory.read_string(lines[size_t(2 + 2 * k)])));
        ctx.palette.active_palette_file = std::string(name);
        result = 0;
    }
    lines_free(ctx, lines);
    return result;
}

}  // namespace vrx
