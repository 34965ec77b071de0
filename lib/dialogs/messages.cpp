// Progress and error messages.
#include "lib/dialogs/messages.h"

#include "lib/dialogs/dialogs_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/keyboard.h"
#include "lib/core/message_table.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/dialogs/help_location.h"

namespace vrx {

void show_message(DialogsContext& ctx, std::string_view text) {
    const ScreenScheme& s = ctx.screen.scheme;
    // Clearing first keeps the end of a longer earlier text from showing behind a shorter one.
    clear_row(ctx, s.message_row);
    put_text(ctx, text, s.message_row, 1, s.attr_normal);
}

void show_message_wait(DialogsContext& ctx, std::string_view text) {
    show_message(ctx, text);
    // The key's value is dropped, and the text stays on the row afterwards.
    get_key(ctx);
}

void show_error(DialogsContext& ctx, std::string_view text) {
    const ScreenScheme& s = ctx.screen.scheme;
    const uint16_t row = s.error_row;
    clear_row(ctx, row);
    put_cell(ctx, ' ', row, 1, s.attr_error);
    // put_text gives the column behind the text, which is where the bar's closing blank goes.
    uint16_t behind = put_text(ctx, text, row, 2, s.attr_error);
    put_cell(ctx, ' ', row, behind, s.attr_error);
    error_buzz(ctx);
    // The key comes from the keyboard itself: a playing macro must not
    // dismiss an error it did not see.
    while (read_key(ctx) == key::f1)
        if (ctx.seams.show_help) ctx.seams.show_help(ctx);
    clear_row(ctx, row);
}

void show_error_reset(DialogsContext& ctx, std::string_view text) {
    show_error(ctx, text);
    // The reset comes after the wait, so a request that is still set when the error is dismissed
    // is dropped too.
    set_break_request(ctx, 0);
}

void show_numbered_message(DialogsContext& ctx, uint16_t number) {
    // The location holds until the function returns, so F1 pressed at the error sees it; message
    // 24 gives 0xF018. The caller's location then comes back.
    const ScopedHelpLocation help(ctx, uint16_t(help_code::numbered_message + number));
    show_error(ctx, numbered_message_text(ctx, number));
}

void report_no_memory(DialogsContext& ctx) {
    const ScopedHelpLocation help(ctx, help_code::no_memory);
    show_error(ctx, "Insufficient memory");
}

}  // namespace vrx
