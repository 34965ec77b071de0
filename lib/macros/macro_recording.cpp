// Recording a macro from the keyboard into the macro table.
#include "lib/macros/macro_recording.h"

#include <span>

#include "lib/core/message_numbers.h"
#include "lib/forms/forms_context.h"
#include "lib/files/status_line.h"
#include "lib/screen/full_screen.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/key_names.h"
#include "lib/macros/macro_file.h"
#include "lib/macros/macro_store.h"
#include "lib/keys/macro_table.h"
#include "lib/keys/keyboard.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/screen/screen_changes.h"

namespace vrx {

namespace {

// Asks for the key to define on the status row; true when it is accepted.
bool choose_recording_key(FormsContext& ctx) {
    // Uses read_key, so a key that already has a macro arrives as itself and can be refused below
    // instead of playing its codes.
    const ScreenScheme& s = ctx.screen.scheme;
    clear_row(ctx, s.status_row);
    put_text(ctx, "Enter key to define macro for - ", s.status_row, 1, s.attr_normal);
    uint16_t key = read_key(ctx);
    // The prompt goes before the answer is judged, so every outcome leaves the row blank for
    // start_recording to redraw.
    clear_row(ctx, s.status_row);
    if (key == key::esc) return false;
    if (find_macro_key(ctx, key) >= 0) {
        show_numbered_message(ctx, msg_macro_key_defined);
        return false;
    }
    if (reserved_macro_key(key)) {
        error_buzz(ctx);
        return false;
    }
    // A nonzero recording key is what marks a recording as running; the refusals above leave it 0.
    set_recording_key(ctx, key);
    return true;
}

// Reads recording_key and the buffer, so it has to run before end_recording sets the key back to
// 0.
void store_recording(FormsContext& ctx) {
    const KeyboardState& keys = ctx.keys;
    const std::span<const uint16_t> codes(keys.recording_buffer.data(), keys.recording_count);
    switch (store_macro(ctx, keys.recording_key, codes)) {
    case StoreResult::stored:
        // The file is written only after the table has taken the macro; the failure cases leave it
        // alone.
        save_macro_file(ctx);
        break;
    case StoreResult::table_full:  // it filled up while the recording ran
        save_cursor(ctx, 0);
        show_macro_message(ctx, msg_macro_table_full);
        restore_cursor(ctx);
        break;
    case StoreResult::no_memory:  // "Insufficient memory" has been shown; the table stays
        break;
    }
}

}  // namespace

void show_macro_message(FormsContext& ctx, uint16_t number) {
    const ScreenScheme& s = ctx.screen.scheme;
    // show_numbered_message writes to the error row, so that row is moved to the status row for
    // this one message and set back to the message row at the end.
    set_error_row(ctx, s.status_row);
    {
        // Callers hold their own cursor in slot 0 across this call; the inner block puts the slots
        // back before the status line is redrawn.
        const ScopedCursorSlots kept(ctx);
        show_numbered_message(ctx, number);
    }
    show_status_line(ctx, ctx.status.current_file_name);
    set_error_row(ctx, s.message_row);
}

void start_recording(FormsContext& ctx) {
    const KeyboardState& keys = ctx.keys;
    save_cursor(ctx, 0);
    // The checks run from cheapest refusal to prompt: with a recording running, no active file or
    // a full table, the user is never asked for a key.
    if (keys.recording_key != 0) {
        error_buzz(ctx);
    } else if (keys.active_macro_file.empty()) {
        show_macro_message(ctx, msg_no_macro_file_active);
    } else if (macro_table_count(ctx) == macro_table_size) {
        show_macro_message(ctx, msg_macro_table_full);
    } else if (choose_recording_key(ctx)) {
        draw_recording_indicator(ctx);
    }
    // Needed on every path, as the prompt or a message may have overwritten the status row.
    show_status_line(ctx, ctx.status.current_file_name);
    restore_cursor(ctx);
}

void end_recording(FormsContext& ctx) {
    const KeyboardState& keys = ctx.keys;
    if (keys.recording_key == 0) {
        // Alt-F10 without a recording only buzzes; the two calls at the end then find nothing to
        // undo.
        error_buzz(ctx);
    } else if (keys.active_macro_file.empty()) {
        save_cursor(ctx, 0);
        show_macro_message(ctx, msg_no_macro_file_active);
        restore_cursor(ctx);
    } else {
        store_recording(ctx);
    }
    // Whatever the outcome, the recording is over: codes that could not be stored are not kept for
    // a second try.
    set_recording_key(ctx, 0);
    draw_recording_indicator(ctx);
}

void recording_key(FormsContext& ctx, uint16_t key) {
    if (key == key::ctrl_f10) start_recording(ctx);
    if (key == key::alt_f10) end_recording(ctx);
}

void record_code(FormsContext& ctx, uint16_t code) {
    if (ctx.keys.recording_key == 0) return;
    // A refused code leaves the recording running, and the message returns for each further code
    // refused.
    if (!add_recorded_code(ctx, code)) {
        save_cursor(ctx, 0);
        show_macro_message(ctx, msg_macro_maximum_size);
        restore_cursor(ctx);
    }
}

}  // namespace vrx
