// The diskette prompts: a text on the message row answered with Enter or ESC.
#include "installer/installer.h"

#include "lib/dialogs/messages.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/sounds.h"

namespace vrx {

int wait_for_enter(Context& ctx, std::string_view text) {
    show_message(ctx, text);
    attention_beep(ctx);
    for (;;) {
        uint16_t key = get_key(ctx);
        if (key == key::enter) return 1;
        if (key == key::esc) return 0;
        error_buzz(ctx);
    }
}

}  // namespace vrx
