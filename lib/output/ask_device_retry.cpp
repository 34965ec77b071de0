// The question a byte asks when its device stays unready: retry, or abort
// the whole job.
#include "lib/core/context.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/keys/get_key.h"
#include "lib/output/output_channel.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

void ask_device_retry(Context& ctx) {
    uint16_t saved = ctx.menu.help_location;
    ctx.menu.help_location = help_code::device_not_ready;
    show_message(ctx, "Output device not ready, retry or abort? (R/A)");
    attention_beep(ctx);
    if (upper_case_answer(get_key(ctx)) != 'R') ctx.output.output_abort = 1;
    clear_row(ctx, ctx.screen.scheme.message_row);
    ctx.menu.help_location = saved;
}

}  // namespace vrx
