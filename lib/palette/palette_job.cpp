// The palette bracket of a program's job: another palette for the job,
// and afterwards exactly the palette state that was there before.
#include <algorithm>
#include <cctype>

#include "lib/core/message_numbers.h"
#include "lib/palette/palette_context.h"
#include "lib/files/file_names.h"
#include "lib/screen/full_screen.h"
#include "lib/output/device_driver.h"
#include "lib/palette/palette.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/files/file_scopes.h"
#include "lib/keys/get_key.h"

namespace vrx {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether name is the palette that is active now. The active name is kept
// as its caller gave it (a bare name from Activate, a full path after an
// edit), so both are compared as full paths.
bool names_active_palette(PaletteContext& ctx, std::string_view name) {
    const std::string& active = ctx.palette.active_palette_file;
    if (active.empty()) return false;
    if (same_ignoring_case(name, active)) return true;
    const std::string path = palette_path(ctx, name);
    return !path.empty() && same_ignoring_case(path, palette_path(ctx, active));
}

}  // namespace

std::string palette_path(PaletteContext& ctx, std::string_view name) {
    const ScopedFileStatus kept(ctx);
    FileBlock block;
    std::string path;
    if (parse_file_name(ctx, name, DIR_DATA, type_code::palette, block)) path = std::string(block.path());
    return path;
}

void begin_palette_job(PaletteContext& ctx, uint16_t save_screen, std::string_view name) {
    PaletteState& palette = ctx.palette;
    set_break_request(ctx, 0);
    palette.saved_retry_prompts = set_retry_prompts(ctx, 0);
    if (save_screen != 0) save_full_screen(ctx, ctx.help.help_screen_buffer);
    palette.saved_palette = palette.active_palette;
    palette.saved_palette_file = ctx.palette.active_palette_file;
    if (name.empty() || same_ignoring_case(name, "(active)")) return;
    if (names_active_palette(ctx, name)) return;
    if (load_palette(ctx, name) != 0) show_numbered_message(ctx, msg_palette_not_found);
}

void end_palette_job(PaletteContext& ctx, uint16_t restore_screen) {
    PaletteState& palette = ctx.palette;
    if (restore_screen != 0) {
        restore_full_screen(ctx, ctx.help.help_screen_buffer);
        clear_row(ctx, ctx.screen.scheme.message_row);
        close_device(ctx, 0);
    } else {
        close_device(ctx, 1);
    }
    set_cursor_type(ctx, 0);
    palette.active_palette = palette.saved_palette;
    ctx.palette.active_palette_file = palette.saved_palette_file;
    set_retry_prompts(ctx, palette.saved_retry_prompts);
}

}  // namespace vrx
