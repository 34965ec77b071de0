// get_key and preview_key: playback from the macro table, help on F1 and
// the recording keys (the last two through the context's seams, since help
// and macro files sit on floors above the key read).
#include "lib/keys/get_key.h"

#include "lib/keys/keys_context.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/keyboard.h"

namespace vrx {

namespace {

using machine::FarPtr;

uint16_t code_at(KeysContext& ctx, FarPtr p) { return ctx.machine.memory.read16(p); }

// Hands out the code under the pointer and moves on; the pointer goes null
// as soon as it reaches the ending 0, so a finished macro reads the
// keyboard again at once.
uint16_t take_playback_code(KeysContext& ctx, FarPtr at) {
    uint16_t code = code_at(ctx, at);
    FarPtr next = at.plus(2);
    ctx.keys.playback_pointer = code_at(ctx, next) == 0 ? FarPtr{} : next;
    return code;
}

// A key from the keyboard: a macro key with a string starts its playback,
// one with an empty string gives its own code.
uint16_t expand(KeysContext& ctx, uint16_t key) {
    int index = find_macro_key(ctx, key);
    if (index < 0) return key;
    FarPtr string = ctx.keys.macro_table[index].string;
    if (string.is_null() || code_at(ctx, string) == 0) {
        ctx.keys.playback_pointer = {};
        return key;
    }
    return take_playback_code(ctx, string);
}

}  // namespace

int find_macro_key(KeysContext& ctx, uint16_t key) {
    for (int i = 0; i < macro_table_size; ++i) {
        uint16_t entry_key = ctx.keys.macro_table[i].key;
        if (entry_key == 0) break;
        if (entry_key == key) return i;
    }
    return -1;
}

uint16_t get_key(KeysContext& ctx) {
    const bool macros = ctx.settings.macros_enabled;
    uint16_t code = 0;
    if (macros && !ctx.keys.playback_pointer.is_null()) {
        code = take_playback_code(ctx, ctx.keys.playback_pointer);
    } else {
        for (;;) {
            uint16_t key = read_key(ctx);
            if (key == key::f1) {
                if (ctx.seams.show_help) ctx.seams.show_help(ctx);
                continue;
            }
            if (macros && (key == key::ctrl_f10 || key == key::alt_f10) && ctx.seams.recording_key) {
                ctx.seams.recording_key(ctx, key);
                continue;
            }
            code = macros ? expand(ctx, key) : key;
            break;
        }
    }
    if (macros && ctx.seams.record_code) ctx.seams.record_code(ctx, code);
    return code;
}

int32_t preview_key(KeysContext& ctx) {
    const bool macros = ctx.settings.macros_enabled;
    if (macros && !ctx.keys.playback_pointer.is_null()) return code_at(ctx, ctx.keys.playback_pointer);
    int32_t waiting = peek_key(ctx);
    if (waiting < 0 || !macros) return waiting;
    int index = find_macro_key(ctx, uint16_t(waiting));
    if (index >= 0) {
        FarPtr string = ctx.keys.macro_table[index].string;
        if (!string.is_null() && code_at(ctx, string) != 0) return code_at(ctx, string);
    }
    return waiting;
}

void flush_keys(KeysContext& ctx) {
    while (preview_key(ctx) != -1) get_key(ctx);
}

}  // namespace vrx
