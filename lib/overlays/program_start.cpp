// One start for every program on the library.
#include "lib/overlays/program_start.h"

#include "lib/overlays/overlays_context.h"
#include "lib/core/overlay_format.h"
#include "lib/files/file_access.h"
#include "lib/keys/break_handler.h"
#include "lib/overlays/overlay_changes.h"
#include "lib/overlays/program_buffers.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_changes.h"
#include "lib/screen/screen_ops.h"

namespace vrx {

ProgramStart start_program(OverlaysContext& ctx, const std::function<void(OverlaysContext&)>& first_screen) {
    set_overlay_tag(ctx, {overlay::tag_first, overlay::tag_second});
    install_break_handler(ctx);
    install_critical_error_handler(ctx);
    fill_screen_op_table(ctx);
    ProgramStart start;
    // The mode found goes two ways: into the context and, through the result, to the caller, who
    // needs it at the program's end.
    start.video_mode = get_video_mode(ctx);
    remember_video_mode(ctx, start.video_mode);
    clear_screen(ctx);
    set_cursor_type(ctx, 0);
    // Calling an empty std::function would throw, so the default argument is skipped here.
    if (first_screen) first_screen(ctx);
    // A failure here undoes nothing: the handlers, the table and the screen stay set up, and the
    // caller decides from buffers_made.
    start.buffers_made = allocate_program_buffers(ctx);
    return start;
}

}  // namespace vrx
