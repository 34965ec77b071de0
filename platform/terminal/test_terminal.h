// For the terminal tests: a real terminal emulator (libvterm) in memory that
// takes what the front-end writes and shows the cells, colours and cursor a
// user would see.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>

namespace vrx::machine::testing {

// Feeds bytes to an in-memory libvterm and lets a test look at the result. What feed takes changes
// the cells, which cell and glyph read back, while libvterm reports property changes and bells
// through static callbacks that update the public fields. The callbacks hold a pointer to this
// object and libvterm keeps the address of callbacks_, so the object must stay where it was built;
// hence no copying.
class TestTerminal {
public:
    TestTerminal(int rows = 25, int columns = 80) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = &TestTerminal::on_property;
        callbacks_.bell = &TestTerminal::on_bell;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        // Without this libvterm refuses the switch to the alternate screen, and alternate_screen
        // would stay false.
        vterm_screen_enable_altscreen(screen_, 1);
        // Reset comes after the callbacks are set, so the properties it initialises reach the
        // fields too.
        vterm_screen_reset(screen_, 1);
    }
    ~TestTerminal() { vterm_free(vt_); }
    TestTerminal(const TestTerminal&) = delete;
    TestTerminal& operator=(const TestTerminal&) = delete;

    void feed(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }
    void resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }

    VTermScreenCell cell(int row, int column) const {
        // Zeroed first, so a position off the screen reads as an empty cell and glyph gives a
        // blank.
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
        return c;
    }
    // The glyph shown, a blank for an empty cell.
    char32_t glyph(int row, int column) const {
        uint32_t ch = cell(row, column).chars[0];
        return ch == 0 ? U' ' : char32_t(ch);
    }
    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

    bool cursor_visible = true;
    int cursor_shape = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool cursor_blink = false;
    bool alternate_screen = false;
    int bells = 0;
    std::string title;  // as a program retitled the window, if one did

private:
    static int on_property(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<TestTerminal*>(user);
        switch (prop) {
        case VTERM_PROP_CURSORVISIBLE: self->cursor_visible = value->boolean; break;
        case VTERM_PROP_CURSORSHAPE: self->cursor_shape = value->number; break;
        case VTERM_PROP_CURSORBLINK: self->cursor_blink = value->boolean; break;
        case VTERM_PROP_ALTSCREEN: self->alternate_screen = value->boolean; break;
        case VTERM_PROP_TITLE: self->title = value->string ? value->string : ""; break;
        default: break;
        }
        // Nonzero accepts the change; on 0 libvterm would not store the new value.
        return 1;
    }
    static int on_bell(void* user) {
        ++static_cast<TestTerminal*>(user)->bells;
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
};

}  // namespace vrx::machine::testing
