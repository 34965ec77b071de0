// The file-name prompt: a name typed on a row, or (when the user's setting
// asks for it) picked from the list of the type's files drawn above.
//
// While the list is shown with entries and nothing is typed, the entry
// under the cursor is highlighted and Enter takes it; the first character
// typed takes the highlight away, and emptying the text brings it back.
#include "lib/forms/file_prompt.h"

#include <algorithm>
#include <cstring>

#include "lib/core/message_numbers.h"
#include "lib/forms/forms_context.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/keys/get_key.h"
#include "lib/keys/key_codes.h"
#include "lib/dialogs/char_classes.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

constexpr uint16_t cursor_half_block = 2, cursor_off = 0;
// Upper bound on a typed name. It limits the text only when the prompt leaves more than 77 cells
// free, otherwise the row's remaining width does.
constexpr size_t longest_name = 77;

bool is_list_move(uint16_t key) {
    return key == key::home || key == key::up || key == key::page_up || key == key::end || key == key::down ||
           key == key::page_down;
}

bool is_name_character(uint16_t key) {
    // The range test comes first because the cast keeps only the low byte, so a function key's
    // code could otherwise pass as a character. Backslash and colon are let in so that a directory
    // or drive can be typed.
    return key < 256 && (key == '\\' || key == ':' || in_class(uint8_t(key), char_class_bit::file_name));
}

// "=pal" gives "pal", "+=?df" "?df": the extension after the type code's signs.
std::string_view type_extension(std::string_view type_code) {
    size_t start = type_code.find_first_not_of("+=");
    // A type code made only of signs gives an empty extension, and anything past three characters
    // is cut off.
    return start == std::string_view::npos ? std::string_view{} : type_code.substr(start, 3);
}

// One prompt from opening to answer. The rule its methods share: the highlight is on exactly while
// the list has entries and text_ is empty. toggle_current_mark only flips, so each change between
// empty and non-empty text must call it once; one call too many inverts the highlight from then
// on.
class FileNamePrompt {
public:
    FileNamePrompt(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, std::string_view type_code)
        : ctx_(ctx), row_(row), column_(column), prompt_(prompt), type_code_(type_code),
          list_mode_(ctx.file_list.show_lists_at_prompts != 0 && !type_code.empty()) {}

    uint16_t run(std::string& out) {
        // The same pointer and conditions decide both the save here and the restore at the end;
        // with a null buffer neither happens.
        const machine::FarPtr saved = ctx_.screen.work_screen_buffer;
        if (list_mode_ && !saved.is_null()) save_screen(ctx_, saved);
        show_list();
        for (;;) {
            start_text();
            const uint16_t key = read_name(out);
            set_cursor_type(ctx_, cursor_off);
            // ESC is tested first, so leaving with it does not depend on the name check. For other
            // keys 0 means the name is accepted, and any other result starts the text again.
            if (key == key::esc || validate_file_name(ctx_, out) == 0) {
                clear_file_list(ctx_);
                if (list_mode_ && !saved.is_null()) restore_screen(ctx_, saved);
                return key;
            }
            // The name was refused and the text goes, so the highlight comes
            // back (unless the refused name was the highlighted one).
            if (list_mode_ && !current_highlighted()) toggle_current_mark(ctx_);
        }
    }

private:
    // Both tests are needed, since a typed directory without matching files is shown as an empty
    // list.
    bool list_has_entries() const { return list_shown_ && ctx_.file_list.count > 0; }
    bool current_highlighted() {
        const ListView& view = ctx_.file_list.view;
        // Both view numbers count from 1, hence the minus 1: first_shown 11 with cursor_row 3 is
        // entry 13.
        const FileEntry* entry = file_list_entry(ctx_, uint16_t(view.first_shown + view.cursor_row - 1));
        return entry && entry->marked;
    }

    void show_list() {
        if (!list_mode_) return;
        show_message(ctx_, "Searching directory ...");
        clear_file_list(ctx_);
        // With typed_directory_ "C:\pal\" and type code "=pal" the pattern is "C:\pal\*.pal".
        build_file_list(ctx_, typed_directory_ + "*." + std::string(type_extension(type_code_)));
        // An empty result counts as shown only after a directory was typed. Otherwise the prompt
        // goes on without a list, but list_mode_ stays set, so a directory can still be entered.
        list_shown_ = ctx_.file_list.count > 0 || !typed_directory_.empty();
        if (!list_shown_) return;
        if (ctx_.file_list.count >= file_list_capacity) show_numbered_message(ctx_, msg_unable_to_show_all);
        sort_file_list(ctx_, sort_key::name, sort_key::type);
        show_file_list(ctx_);
        // Turns the highlight on without looking at text_, so callers must follow with start_text,
        // which empties it.
        toggle_current_mark(ctx_);
    }

    void start_text() {
        text_.clear();
        clear_row(ctx_, row_);
        text_column_ = put_text(ctx_, prompt_, row_, column_, ctx_.screen.scheme.attr_prompt);
        // Text starting in column 20 has room for 60 characters, columns 20 to 79. The test
        // against 80 keeps a negative difference from becoming a huge size_t.
        room_ = std::min<size_t>(longest_name, text_column_ < 80 ? 80 - text_column_ : 0);
        set_cursor_type(ctx_, cursor_half_block);
        set_cursor(ctx_, row_, text_column_);
    }

    void echo(std::string_view added) {
        // The added text must already be the tail of text_: with "plan" starting in column 20,
        // echoing "n" writes to 20 + 4 - 1 = 23.
        put_text(ctx_, added, row_, uint16_t(text_column_ + text_.size() - added.size()), ctx_.screen.scheme.attr_normal);
    }

    // Step of the key loop; the key that ended it (Enter, F10 or ESC), with
    // out set unless ESC.
    uint16_t read_name(std::string& out) {
        for (;;) {
            set_cursor(ctx_, row_, uint16_t(text_column_ + text_.size()));
            const uint16_t key = get_key(ctx_);
            if (key == key::backspace) {
                backspace();
            } else if (key == key::del) {
                // With text present the highlight is off and comes back here; with none it is
                // already on, and a toggle would remove it.
                if (!text_.empty() && list_has_entries()) toggle_current_mark(ctx_);
                start_text();
            } else if (is_list_move(key)) {
                if (text_.empty() && list_has_entries()) {
                    // The mark is taken off the old entry before list_key moves the cursor and set
                    // on the new one after it.
                    toggle_current_mark(ctx_);
                    list_key(ctx_, key);
                    toggle_current_mark(ctx_);
                } else {
                    error_buzz(ctx_);
                }
            } else if (is_name_character(key)) {
                if (text_.empty() && list_has_entries()) toggle_current_mark(ctx_);
                if (text_.size() < room_) {
                    text_ += char(key);
                    echo(text_.substr(text_.size() - 1));
                } else {
                    error_buzz(ctx_);
                }
            } else if (key == key::enter || key == key::f10) {
                // In list mode a directory is not an answer but a place to list. "C:\pal" gets a
                // backslash added while "A:" stays as it is, so the pattern can follow directly.
                // Without list mode the text goes to validation like any other.
                if (!text_.empty() && list_mode_ && is_directory(ctx_, text_)) {
                    typed_directory_ = text_;
                    if (typed_directory_.back() != ':' && typed_directory_.back() != '\\') typed_directory_ += '\\';
                    show_list();
                    start_text();
                    continue;
                }
                out = text_.empty() && list_has_entries() ? highlighted_name() : text_;
                return key;
            } else if (key == key::esc) {
                return key;
            } else {
                error_buzz(ctx_);
            }
        }
    }

    void backspace() {
        if (!text_.empty()) {
            text_.pop_back();
            // The character is already gone from text_, so the column behind the remaining text is
            // the cell to blank.
            put_cell(ctx_, ' ', row_, uint16_t(text_column_ + text_.size()), ctx_.screen.scheme.attr_normal);
            if (text_.empty() && list_has_entries()) toggle_current_mark(ctx_);
            return;
        }
        // An empty field takes back the name last used.
        const std::string& last = ctx_.status.last_file_name;
        text_ = last.substr(0, room_);
        echo(text_);
        // The recalled name may itself be empty, and then the highlight has to stay.
        if (!text_.empty() && list_has_entries()) toggle_current_mark(ctx_);
    }

    std::string highlighted_name() {
        // Takes the first marked entry, relying on the highlight being the mark. strnlen keeps the
        // read inside the field when a name fills it without a terminating null.
        for (uint16_t n = 1; n <= ctx_.file_list.count; ++n)
            if (const FileEntry* entry = file_list_entry(ctx_, n); entry->marked)
                return ctx_.file_list.list_directory + std::string(entry->name, ::strnlen(entry->name, sizeof entry->name));
        return {};
    }

    FormsContext& ctx_;
    const uint16_t row_, column_;
    const std::string_view prompt_, type_code_;
    const bool list_mode_;
    bool list_shown_ = false;
    // typed_directory_ is empty until a directory is entered, and after that ends in a colon or
    // backslash.
    std::string typed_directory_, text_;
    uint16_t text_column_ = 0;
    size_t room_ = 0;
};

}  // namespace

uint16_t prompt_file_name(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view prompt, std::string& out,
                          std::string_view type_code) {
    return FileNamePrompt(ctx, row, column, prompt, type_code).run(out);
}

}  // namespace vrx
