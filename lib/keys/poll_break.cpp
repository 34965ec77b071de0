// The break poll of long operations: ESC, Tab or Ctrl-Break stop them;
// and the prompts that take a Ctrl-Break as their answer.
#include "lib/keys/keys_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"

namespace vrx {

uint16_t poll_break(KeysContext& ctx) {
    // Any DOS call delivers a pending Ctrl-Break to the handler, which sets
    // break_request.
    ctx.machine.dos.get_time();
    KeyboardState& keys = ctx.keys;
    if (keys.break_request != 0) return keys.break_request;
    int32_t waiting = preview_key(ctx);
    if (keys.break_level > 0 && waiting == key::esc) {
        get_key(ctx);
        keys.break_request = 1;
    } else if (keys.break_level > 1 && waiting == key::tab) {
        get_key(ctx);
        keys.break_request = 2;
    }
    return keys.break_request;
}

void set_break_request(KeysContext& ctx, uint16_t value) { ctx.keys.break_request = value; }

void set_break_level(KeysContext& ctx, uint16_t level) { ctx.keys.break_level = level; }

void clear_break(KeysContext& ctx) {
    ctx.machine.dos.get_time();  // a pending Ctrl-Break reaches the handler first
    ctx.keys.break_request = 0;
}

bool wait_key_or_break(KeysContext& ctx) {
    for (;;) {
        ctx.machine.dos.get_time();
        if (ctx.keys.break_request != 0) return false;
        if (preview_key(ctx) >= 0) return true;
        // The front-end blocks until a key arrives or a Ctrl-Break is typed.
        ctx.machine.frontend().wait(ctx.machine);
    }
}

}  // namespace vrx
