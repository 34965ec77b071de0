#include "lib/macros/library_seams.h"

#include "lib/forms/help.h"
#include "lib/macros/macro_recording.h"

namespace vrx {

ContextSeams library_seams() {
    ContextSeams seams;
    // Each is reached from a lower floor with the whole context the program
    // made, of which the forms' floor is a part.
    seams.show_help = [](CoreContext& ctx) { show_help(seam_context<FormsContext>(ctx)); };
    seams.read_autohelp_lines = [](CoreContext& ctx, uint16_t location) {
        return read_autohelp_lines(seam_context<FormsContext>(ctx), location);
    };
    seams.recording_key = [](CoreContext& ctx, uint16_t key) { recording_key(seam_context<FormsContext>(ctx), key); };
    seams.record_code = [](CoreContext& ctx, uint16_t code) { record_code(seam_context<FormsContext>(ctx), code); };
    return seams;
}

}  // namespace vrx
