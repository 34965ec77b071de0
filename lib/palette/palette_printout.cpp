// The printout of a palette file: each entry's letter, colour and notes
// under a heading with the file's base name.
//
//          PALETTE: bright
//
//          Palette ID   Color   Notes
//          ----------   -----   ------------------------------
//                    A           7    red
#include <cstdio>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/palette/palette_context.h"
#include "lib/core/far_memory.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/output/printing.h"
#include "lib/files/status_line.h"
#include "lib/palette/palette.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

constexpr std::string_view indent = "       ";
constexpr uint16_t printout_line_size = 83;  // 82 characters and the terminator

}  // namespace

std::string palette_listing(PaletteContext& ctx, FileBlock& block, std::string_view base_name) {
    std::string text = "\n\n\n";
    machine::FarPtr buffer = alloc_or_warn(ctx, printout_line_size);
    if (buffer.is_null()) return text + "\f";
    auto read_line = [&](std::string& line) {
        if (!file_read_line(ctx, printout_line_size, buffer, block)) return false;
        line = ctx.machine.memory.read_string(buffer, printout_line_size);
        return true;
    };
    std::string line;
    if (read_line(line)) {  // line 0, the file's own name: the base name is printed instead
        text += std::string(indent) + "PALETTE: " + std::string(base_name) + "\n\n";
        if (read_line(line)) {  // line 1 is not printed
            text += std::string(indent) + "Palette ID   Color   Notes\n";
            text += std::string(indent) + "----------   -----   ------------------------------\n";
            for (int k = 0; k < palette_entries && read_line(line); ++k) {
                char colour[96];
                std::snprintf(colour, sizeof colour, "%3s", line.c_str());
                text += std::string(11, ' ') + char('A' + k) + std::string(9, ' ') + colour;
                if (!read_line(line)) break;
                text += "    " + line + "\n";
            }
        }
    }
    ctx.machine.heap.free(buffer);
    return text + "\f";
}

void print_palette_file(PaletteContext& ctx, std::string_view name) {
    FileBlock block;
    if (!parse_file_name(ctx, name, DIR_DATA, type_code::palette, block) || !file_open(ctx, block)) return;
    show_status_line(ctx, name);
    if (confirm_printing(ctx) != 1) {
        file_close(ctx, block);
        return;
    }
    const std::string text = palette_listing(ctx, block, name_base(block));
    print_lines(ctx, text);
    end_printing(ctx);
    clear_row(ctx, ctx.screen.scheme.message_row);
    file_close(ctx, block);
    show_status_line(ctx, "");
}

}  // namespace vrx
