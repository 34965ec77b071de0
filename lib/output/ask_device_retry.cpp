// The question a byte asks when its device stays unready: retry, or abort
// the whole job.
#include "lib/output/output_context.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/keys/get_key.h"
#include "lib/output/output_channel.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/dialogs/help_location.h"

namespace vrx {

void ask_device_retry(OutputContext& ctx) {
    const ScopedHelpLocation help(ctx, help_code::device_not_ready);
    show_message(ctx, "Output device not ready, retry or abort? (R/A)");
    attention_beep(ctx);
    if (upper_case_answer(get_key(ctx)) != 'R') ctx.output.output_abort = 1;
    clear_row(ctx, ctx.screen.scheme.message_row);
}

}  // namespace vrx
