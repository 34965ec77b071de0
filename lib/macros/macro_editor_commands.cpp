// Defining and removing macros in the macro editor.
#include "lib/macros/macro_editor_commands.h"

#include <array>
#include <span>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/forms/forms_context.h"
#include "lib/dialogs/messages.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/keys/key_names.h"
#include "lib/keys/keyboard.h"
#include "lib/keys/macro_table.h"
#include "lib/macros/macro_editor_screen.h"
#include "lib/macros/macro_store.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr uint16_t cursor_hidden = 0, cursor_half_block = 2;

// The keys typed for one macro key, shown on the message row behind the
// prompt as they come.
class Definition {
public:
    Definition(FormsContext& ctx, uint16_t key) : ctx_(ctx), key_(key) {}

    void run() {
        show_prompt();
        for (;;) {
            set_cursor(ctx_, row(), uint16_t(area_column_ + width()));
            const uint16_t code = read_key(ctx_);
            if (code == key::esc) return;
            if (code == key::alt_f10) {
                // A macro of no keys would be listed here but left out of
                // the file at F10: it is refused, so the list is the file.
                if (count_ == 0) {
                    error_buzz(ctx_);
                    continue;
                }
                store_macro(ctx_, key_, std::span<const uint16_t>(codes_.data(), count_));
                return;
            }
            if (code == key::shift_f10)
                take_back();
            else
                add(code);
        }
    }

private:
    uint16_t row() const { return ctx_.screen.scheme.message_row; }
    // Worked out from the codes each time, so taking one back needs no record of how wide its name
    // was. The codes a, Enter, F5, b show as "aCrF5b", width 6.
    uint16_t width() const { return macro_width(std::span<const uint16_t>(codes_.data(), count_)); }

    void show_prompt() {
        const ScreenScheme& s = ctx_.screen.scheme;
        clear_prompt_rows(ctx_);
        // put_text returns the column behind the text, where the names begin: "Enter macro for F2
        // - " fills columns 1 to 21, so area_column_ becomes 22.
        area_column_ = put_text(ctx_, "Enter macro for " + key_name(key_) + " - ", row(), 1, s.attr_prompt);
        put_text(ctx_, "Shift F10 - Backspace    Alt F10 - Finish", s.menu_row, 1, s.attr_normal);
        set_cursor_type(ctx_, cursor_half_block);
    }

    void take_back() {
        // The check also keeps the unsigned count_ from wrapping below 0.
        if (count_ == 0) {
            error_buzz(ctx_);
            show_prompt();
            return;
        }
        // The code goes first, so that width() below gives the column where its name began. The
        // five blanks cover a name of up to five characters.
        codes_[--count_] = 0;
        put_text(ctx_, "     ", row(), uint16_t(area_column_ + width()), ctx_.screen.scheme.attr_normal);
    }

    // Any other key is a code of the macro, F1 and the cursor keys too.
    void add(uint16_t code) {
        // The width is tested before the new name is added, so a name goes in whole: at width 50 a
        // "^F10" is still taken and the macro ends at 54.
        if (width() >= max_macro_width || count_ >= max_macro_codes) {
            error_buzz(ctx_);
            return;
        }
        // Taken before the code is stored, since width() would then count the new name as well.
        const uint16_t column = uint16_t(area_column_ + width());
        codes_[count_++] = code;
        codes_[count_] = 0;
        // The prompt line shows only the foreground of the key colours.
        put_text(ctx_, key_name(code), row(), column, uint8_t(key_colour(ctx_, code) & 0x0F));
    }

    FormsContext& ctx_;
    const uint16_t key_;
    // One element more than a macro may have, so the zero written behind the 52nd code stays
    // inside the array.
    std::array<uint16_t, max_macro_codes + 1> codes_{};
    uint16_t count_ = 0;
    uint16_t area_column_ = 1;
};

// Writes the question at column 1 of the message row and takes one key.
uint16_t ask_for_key(FormsContext& ctx, std::string_view question) {
    const ScreenScheme& s = ctx.screen.scheme;
    put_text(ctx, question, s.message_row, 1, s.attr_normal);
    return read_key(ctx);
}

void define_for(FormsContext& ctx) {
    if (macro_table_count(ctx) >= macro_table_size) {
        show_numbered_message(ctx, msg_macro_table_full);
        return;
    }
    const uint16_t key = ask_for_key(ctx, "Enter key to define macro for - ");
    if (key == key::esc) return;
    if (reserved_macro_key(key)) {
        error_buzz(ctx);
    } else if (find_macro_key(ctx, key) >= 0) {
        show_numbered_message(ctx, msg_macro_key_defined);
    } else {
        Definition(ctx, key).run();
    }
}

}  // namespace

void editor_define_macro(FormsContext& ctx) {
    define_for(ctx);
    clear_prompt_rows(ctx);
    set_cursor_type(ctx, cursor_hidden);
}

void editor_remove_macro(FormsContext& ctx) {
    const uint16_t key = ask_for_key(ctx, "Enter key to remove macro for - ");
    if (key == key::shift_f10 || key == key::alt_f10) {
        error_buzz(ctx);
    } else if (key != key::esc) {
        const int index = find_macro_key(ctx, key);
        if (index < 0) {
            show_numbered_message(ctx, msg_macro_key_not_defined);
        } else {
            remove_macro_entry(ctx, index);
        }
    }
    clear_row(ctx, ctx.screen.scheme.message_row);
}

}  // namespace vrx
