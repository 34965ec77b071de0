// Editing a palette file on the palette form pages, with the .bpa backup;
// an edit of the active palette's file makes the saved colours active.
#include <array>
#include <string>

#include "lib/palette/palette_context.h"
#include "lib/files/file_names.h"
#include "lib/forms/line_file_edit.h"
#include "lib/files/status_line.h"
#include "lib/palette/palette.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/keys/key_codes.h"

namespace vrx {

uint16_t edit_palette_file(PaletteContext& ctx, std::string_view name, std::string_view template_name, uint16_t mode) {
    bool editing_active = false;
    if (!ctx.palette.active_palette_file.empty()) {
        const std::string chosen = palette_path(ctx, name);
        if (!chosen.empty() && chosen == palette_path(ctx, ctx.palette.active_palette_file)) {
            attention_beep(ctx);
            if (ask_yes_no(ctx, "Edit active palette? ") != 1) {
                clear_prompt_rows(ctx);
                return key::esc;
            }
            editing_active = true;
        }
    }
    FileRequest request = data_file_request(ctx, name, type_code::palette);
    request.template_name = std::string(template_name);
    request.form_number = palette_form_number;
    // A new palette gives every entry the colour of no palette, so that
    // what its pages show is what the file holds.
    request.new_file_lines.resize(palette_file_lines);
    for (size_t k = 0; k < 16; ++k)
        request.new_file_lines[2 + 2 * k] = std::to_string(ctx.palette.default_palette_colour);
    std::array<machine::FarPtr, palette_file_lines> lines{};
    const uint16_t key = edit_line_file(ctx, request, lines, mode);
    if (key != key::esc && editing_active) {
        load_palette(ctx, palette_path(ctx, ctx.palette.active_palette_file));
        show_status_line(ctx, "");
    }
    clear_prompt_rows(ctx);
    return key;
}

}  // namespace vrx
