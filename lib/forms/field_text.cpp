// The one-line text field editor. It starts in replace state: the first
// typed character replaces the whole value; after that typing appends, and
// characters inside the text are changed through F2.
#include "lib/forms/forms_context.h"
#include "lib/keys/get_key.h"
#include "lib/forms/form_fields.h"
#include "lib/forms/form_keys.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

// Keys that hand the edited text back to the caller.
bool ends_field(FormsContext& ctx, uint16_t key) {
    using namespace form_key;
    switch (key) {
    case key::f10: case key::enter: case key::up: case key::down: case key::page_up: case key::page_down:
    case key::left: case key::right: case shift_tab: case key::home: case key::end: case shift_f8: case shift_f9:
        return true;
    // Where Tab types no character, it moves on as in the other editors.
    case key::tab: return ctx.forms.edit_in_place != 0 || !typeable(ctx, key);
    default: return key >= f3 && key <= f9 && (key & 0xFF) == 0;
    }
}

class TextField {
public:
    TextField(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view label, std::string& buffer,
              uint16_t width, uint16_t maximum)
        : ctx_(ctx), row_(row), column_(column), label_(label), buffer_(buffer), width_(width), max_(maximum) {}

    void draw(std::string_view text) {
        const uint8_t attr = ctx_.screen.scheme.attr_field;
        // The value's first column follows from the drawn label, so draw has to run before show or
        // the cursor can use start_.
        start_ = put_text(ctx_, label_, row_, column_, attr);
        show(text, 0);
    }

    uint16_t run() {
        restart();
        set_cursor_type(ctx_, 2);
        for (;;) {
            // In replace state the cursor stands on the first cell, otherwise behind the last
            // visible character: 10 characters at width 8 give 10 - 2 = 8 cells from start_.
            set_cursor(ctx_, row_, uint16_t(start_ + (replacing_ ? 0 : text_.size() - scroll())));
            uint16_t key = get_key(ctx_);
            if (key == key::esc) {
                set_cursor_type(ctx_, 0);
                return key;
            }
            if (key == form_key::f2) {
                edit_with_line_editor();
            } else if (ends_field(ctx_, key)) {
                // The cut matters for a starting text longer than the maximum, since type only
                // limits what is added.
                buffer_ = text_.substr(0, max_);
                set_cursor_type(ctx_, 0);
                return key;
            } else if (key == key::backspace) {
                // In replace state there is no typed character to take back, so the caller's text
                // is shown again. After Del this brings the old value back.
                if (replacing_) {
                    error_buzz(ctx_);
                    restart();
                } else {
                    text_.pop_back();
                    replacing_ = text_.empty();
                    show(text_, scroll());
                }
            } else if (key == form_key::del) {
                text_.clear();
                replacing_ = true;
                show(text_, 0);
            } else if (typeable(ctx_, key)) {
                type(char(key & 0xFF));
            } else {
                error_buzz(ctx_);
            }
        }
    }

private:
    // Step one again: the caller's text, replace state, no scroll.
    void restart() {
        text_ = buffer_;
        replacing_ = true;
        draw(text_);
    }

    // How many characters are hidden on the left so that the tail fits: 10 at width 8 hide 2,
    // while 8 or fewer hide none.
    size_t scroll() const { return text_.size() > width_ ? text_.size() - width_ : 0; }

    void type(char c) {
        // Replacing comes before the length test, so a full field still accepts the first
        // character of a new value.
        if (replacing_) {
            text_.clear();
            replacing_ = false;
        } else if (text_.size() >= max_) {
            return error_buzz(ctx_);
        }
        text_.push_back(c);
        show(text_, scroll());
    }

    void show(std::string_view text, size_t from) {
        const uint8_t attr = ctx_.screen.scheme.attr_field;
        // Filling the whole width first wipes what a longer text left behind.
        for (uint16_t i = 0; i < width_; ++i) put_cell(ctx_, '_', row_, uint16_t(start_ + i), attr);
        // The min keeps substr from throwing when from lies past the end of the text.
        std::string_view visible = text.substr(std::min(from, text.size())).substr(0, width_);
        put_field_text(ctx_, visible, row_, start_, attr, control_attribute(ctx_));
    }

    void edit_with_line_editor() {
        const ScreenScheme& s = ctx_.screen.scheme;
        // Edited as a copy, so text_ keeps its value when the line editor gives nothing back.
        std::string edited = text_;
        int taken;
        if (ctx_.forms.edit_in_place) {
            taken = edit_line(ctx_, "", edited, '_', row_, start_, width_, max_, s.attr_field, control_attribute(ctx_));
        } else {
            clear_row(ctx_, s.message_row);
            taken = edit_line(ctx_, "Edit: ", edited, ' ', s.message_row, 1, 80, max_, s.attr_normal, s.attr_highlight);
            set_cursor_type(ctx_, 2);
            clear_row(ctx_, s.message_row);
        }
        // A text taken from the line editor counts as typed: characters
        // typed next are appended to it rather than replacing it, so an
        // edit can be finished in the field itself.
        if (taken) {
            text_ = edited;
            replacing_ = false;
        }
        show(text_, scroll());
    }

    FormsContext& ctx_;
    uint16_t row_, column_;
    std::string_view label_;
    std::string& buffer_;
    uint16_t width_, max_;
    uint16_t start_ = 0;
    std::string text_;
    bool replacing_ = true;
};

}  // namespace

uint16_t edit_text_field(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view label, std::string& buffer,
                         uint16_t width, uint16_t maximum, bool interactive) {
    TextField field(ctx, row, column, label, buffer, width, maximum);
    if (!interactive) {
        field.draw(buffer);
        return 0;
    }
    return field.run();
}

}  // namespace vrx
