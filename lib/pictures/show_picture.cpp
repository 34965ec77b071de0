/*
 * Shows a picture through the front-end's graphics or, when it reports none, as character cells
 * painted over a saved text screen; both paths wait in get_key and undo their display before
 * returning the key.
 */
#include "lib/pictures/show_picture.h"

#include "lib/core/far_memory.h"
#include "lib/dialogs/dialogs_context.h"
#include "lib/dialogs/messages.h"
#include "lib/drawing_module/drawing_module.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "platform/machine.h"

namespace vrx {

namespace {

constexpr uint32_t screen_save_bytes = 80 * 25 * 2;

uint16_t show_in_cells(ScreenContext& ctx, const drawing::DrawingEntries& entries, const drivers::Picture& picture) {
    const machine::FarPtr saved = ctx.machine.heap.allocate(screen_save_bytes);
    // Tested before anything is saved or drawn, so this exit has nothing to undo.
    if (saved.is_null()) return 0;
    save_screen(ctx, saved);
    save_cursor(ctx, 0);
    const drawing::ScreenCells cells = entries.picture_cells(picture);
    for (uint16_t row = 0; row < 25; ++row)
        for (uint16_t column = 0; column < 80; ++column) {
            // Cells lie row by row from 0, while put_cell counts from 1: index 1000 is row 13,
            // column 1. The value 0x44DB splits into character 0xDB and attribute 0x44.
            const uint16_t cell = cells[size_t(row * 80 + column)];
            put_cell(ctx, cell & 0xFF, row + 1, column + 1, cell >> 8);
        }
    const uint16_t key = get_key(ctx);
    restore_screen(ctx, saved);
    restore_cursor(ctx);
    far_free(ctx, saved);
    return key;
}

}  // namespace

uint16_t show_picture(DialogsContext& ctx, const drivers::Picture& picture) {
    const drawing::DrawingEntries* entries = drawing::drawing_entries();
    if (!entries) {
        show_error(ctx, drawing::drawing_missing);
        return key::esc;
    }
    machine::Frontend& frontend = ctx.machine.frontend();
    // The front-end supplies the pixel size, so the picture is rasterised to fit it.
    const bool graphics = frontend.show_graphics(
        ctx.machine, [&](int width, int height) { return entries->picture_pixels(picture, width, height); });
    if (!graphics) return show_in_cells(ctx, *entries, picture);
    const uint16_t key = get_key(ctx);
    frontend.end_graphics(ctx.machine);
    return key;
}

}  // namespace vrx
