// The diskette prompts: a text on the message row answered with Enter or
// ESC; a Ctrl-Break typed at the prompt stops as ESC does.
#include "installer/installer.h"

#include "lib/dialogs/messages.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/sounds.h"

namespace vrx {

int wait_for_enter(Context& ctx, std::string_view text) {
    show_message(ctx, text);
    attention_beep(ctx);
    // The beep throws away the keys typed before the prompt showed, and a
    // Ctrl-Break goes with them: typed on the pages, which never look for
    // one, it would otherwise stop the first copy that Enter begins.
    clear_break(ctx);
    for (;;) {
        if (!wait_key_or_break(ctx)) {
            set_break_request(ctx, 0);  // taken as this answer; no later copy sees it
            return 0;
        }
        uint16_t key = get_key(ctx);
        if (key == key::enter) return 1;
        if (key == key::esc) return 0;
        error_buzz(ctx);
    }
}

}  // namespace vrx
