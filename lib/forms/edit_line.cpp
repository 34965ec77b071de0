// The line editor: a cursor that moves inside the text, insert or
// overtype, and an area that scrolls at its ends.
#include "lib/forms/forms_context.h"
#include "lib/keys/get_key.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// Edits a copy of the buffer, so the caller's text changes only on Enter or F10. Each pass of run
// draws the copy, waits for one key and hands it to act, which keeps cursor_ between 0 and the
// length of the text; show relies on that.
class LineEditor {
public:
    LineEditor(FormsContext& ctx, std::string& buffer, uint8_t fill, uint16_t row, uint16_t start, uint16_t width,
               uint16_t maximum, uint8_t attr, uint8_t ctrl_attr)
        : ctx_(ctx), buffer_(buffer), text_(buffer), fill_(fill), row_(row), start_(start), width_(width),
          max_(maximum), attr_(attr), ctrl_attr_(ctrl_attr) {}

    int run() {
        set_cursor_type(ctx_, cursor_type());
        for (;;) {
            show();
            uint16_t key = get_key(ctx_);
            if (key == key::enter || key == key::f10) {
                buffer_ = text_;
                // Leaves cursor type 1 behind even in insert mode. The mode itself stays in the
                // context, so the next edit starts with it.
                set_cursor_type(ctx_, 1);
                return 1;
            }
            if (key == key::esc) {
                // The entry text from its start: the cursor left behind
                // after typing would scroll it out of the area.
                text_ = buffer_;
                scroll_ = 0;
                cursor_ = 0;
                show();
                set_cursor_type(ctx_, 1);
                return 0;
            }
            act(key);
        }
    }

private:
    uint16_t cursor_type() const { return ctx_.forms.insert_mode ? 2 : 1; }

    void act(uint16_t key) {
        const size_t length = text_.size();
        switch (key) {
        case key::home: cursor_ = 0; return;
        case key::end: cursor_ = length; return;
        case key::left:
            if (cursor_ == 0) return error_buzz(ctx_);
            --cursor_;
            return;
        case key::right:
            if (cursor_ >= length) return error_buzz(ctx_);
            ++cursor_;
            return;
        case form_key::ins:
            ctx_.forms.insert_mode = ctx_.forms.insert_mode ? 0 : 1;
            set_cursor_type(ctx_, cursor_type());
            return;
        case form_key::del:
            if (cursor_ >= length) return error_buzz(ctx_);
            text_.erase(cursor_, 1);
            return;
        case key::backspace:
            if (cursor_ == 0) return error_buzz(ctx_);
            text_.erase(--cursor_, 1);
            return;
        default: break;
        }
        // Comes after the switch, so the editing keys are never typed as text. The low byte of the
        // key is the character.
        if (typeable(ctx_, key)) return type(char(key & 0xFF));
        if (ctx_.menu.edit_key_hook.is_null()) return error_buzz(ctx_);
        const uint16_t args[] = {key};
        ctx_.machine.processor.call(ctx_.menu.edit_key_hook, args);
        // Set again so that the cursor matches insert_mode after the hook has run.
        set_cursor_type(ctx_, cursor_type());
    }

    // The maximum limits growth only. With a maximum of 8 and 8 characters present, inserting
    // buzzes, overtyping at position 3 replaces a character, and overtyping at position 8, the
    // end, buzzes.
    void type(char c) {
        if (ctx_.forms.insert_mode) {
            if (text_.size() >= max_) return error_buzz(ctx_);
            text_.insert(cursor_++, 1, c);
        } else if (cursor_ < text_.size()) {
            text_[cursor_++] = c;
        } else {
            if (text_.size() >= max_) return error_buzz(ctx_);
            text_.push_back(c);
            ++cursor_;
        }
    }

    // Keeps the cursor inside the area, then draws the visible part.
    void show() {
        if (cursor_ < scroll_) scroll_ = cursor_;
        // Scrolls just far enough to put the cursor in the last column: with a width of 10 and
        // scroll_ 0, a cursor at 10 makes scroll_ 1.
        if (width_ > 0 && cursor_ >= scroll_ + width_) scroll_ = cursor_ - width_ + 1;
        std::string_view visible = std::string_view(text_).substr(std::min(scroll_, text_.size()));
        visible = visible.substr(0, width_);
        uint16_t col = put_field_text(ctx_, visible, row_, start_, attr_, ctrl_attr_);
        // Fills the rest of the area, which wipes out characters left from a longer text drawn
        // before.
        for (; col < start_ + width_; ++col) put_cell(ctx_, fill_, row_, col, attr_);
        set_cursor(ctx_, row_, uint16_t(start_ + (cursor_ - scroll_)));
    }

    FormsContext& ctx_;
    std::string& buffer_;
    std::string text_;
    uint8_t fill_;
    uint16_t row_, start_, width_, max_;
    uint8_t attr_, ctrl_attr_;
    // Both are indexes into text_; scroll_ is the first character shown. The cursor may stand one
    // past the last character, where typing appends.
    size_t cursor_ = 0, scroll_ = 0;
};

}  // namespace

// The width covers prompt and area together, so a longer prompt leaves less room for the text.
int edit_line(FormsContext& ctx, std::string_view prompt, std::string& buffer, uint8_t fill, uint16_t row,
              uint16_t column, uint16_t width, uint16_t maximum, uint8_t attribute, uint8_t control_attribute) {
    uint16_t start = put_text(ctx, prompt, row, column, attribute);
    int area = int(width) - int(prompt.size());
    // The area ends at column 79 at the latest: a start of 70 with an area of 14 would reach
    // column 83, so the area becomes 10.
    if (start + area - 1 > 79) area = 79 - start + 1;
    // A prompt as long as the width or longer gives zero or less; one column remains, and the cast
    // to uint16_t below cannot wrap.
    if (area < 1) area = 1;
    LineEditor editor(ctx, buffer, fill, row, start, uint16_t(area), maximum, attribute, control_attribute);
    return editor.run();
}

}  // namespace vrx
