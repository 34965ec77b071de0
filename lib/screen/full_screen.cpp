// save_full_screen and restore_full_screen with the recording indicator.
#include "lib/screen/full_screen.h"

#include "lib/screen/screen_context.h"
#include "lib/screen/screen.h"

namespace vrx {

// Saves and restores the whole screen, redrawing the recording indicator from the current key
// state after a restore.
void save_full_screen(ScreenContext& ctx, machine::FarPtr buffer) { save_screen(ctx, buffer); }

void restore_full_screen(ScreenContext& ctx, machine::FarPtr buffer) {
    restore_screen(ctx, buffer);
    // Comes after the restore, which would otherwise cover it with the indicator as it stood when
    // saved.
    draw_recording_indicator(ctx);
}

void draw_recording_indicator(ScreenContext& ctx) {
    const ScreenScheme& s = ctx.screen.scheme;
    put_text(ctx, ctx.keys.recording_key ? "AUTOMACRO" : "         ", s.status_row,
             recording_indicator_column, s.attr_normal);
}

}  // namespace vrx
