// The plain text prompt of the message row.
#include "lib/forms/file_prompt.h"

#include <algorithm>

#include "lib/forms/forms_context.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/char_classes.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {
constexpr uint16_t cursor_half_block = 2, cursor_off = 0;
}  // namespace

// Keys with no meaning here are ignored without a buzz, unlike in the file-name prompt.
uint16_t prompt_text(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, std::string& out,
                     uint16_t maximum) {
    const ScreenScheme& scheme = ctx.screen.scheme;
    std::string text;
    uint16_t text_column = 0;
    size_t room = 0;
    // Serves both the opening and Del: it empties the text, redraws the prompt and works out the
    // room again.
    auto start = [&] {
        text.clear();
        clear_row(ctx, row);
        text_column = put_text(ctx, prompt, row, column, scheme.attr_prompt);
        // The smaller of maximum and the cells left through column 79: text starting in column 75
        // has room for 5 even if maximum is 12. A prompt reaching column 80 or beyond leaves 0, so
        // each character buzzes.
        room = std::min<size_t>(maximum, text_column < 80 ? 80 - text_column : 0);
        set_cursor_type(ctx, cursor_half_block);
        set_cursor(ctx, row, text_column);
    };
    start();
    for (;;) {
        const uint16_t key = get_key(ctx);
        if (key == key::backspace) {
            if (text.empty()) {
                error_buzz(ctx);
            } else {
                text.pop_back();
                put_cell(ctx, ' ', row, uint16_t(text_column + text.size()), scheme.attr_normal);
            }
        } else if (key == key::del) {
            start();
            continue;
        } else if (key == key::enter || key == key::f10) {
            out = text.substr(0, maximum);
            set_cursor_type(ctx, cursor_off);
            return key;
        } else if (key == key::esc) {
            set_cursor_type(ctx, cursor_off);
            // out is not assigned on this path, so the caller's text survives ESC.
            return key;
        } else if (key < 256 && in_class(uint8_t(key), char_class_bit::printable)) {
            if (text.size() < room) {
                // Drawn before the character is appended, while text.size() is still the new
                // cell's offset; the other order would write one column too far right.
                put_cell(ctx, key, row, uint16_t(text_column + text.size()), scheme.attr_normal);
                text += char(key);
            } else {
                error_buzz(ctx);
            }
        }
        set_cursor(ctx, row, uint16_t(text_column + text.size()));
    }
}

}  // namespace vrx
