// Reading one field key by key.
#include "tofcconv/edit_field.h"

namespace vrx::tofcconv {

namespace {
constexpr uint16_t key_up = 0x4800, key_down = 0x5000;
constexpr uint8_t key_backspace = 8, key_enter = 13, key_escape = 27;

void show(TextScreen& screen, int row, int column, std::string text, size_t max_chars) {
    if (text.size() < max_chars) text.resize(max_chars, ' ');
    screen.put_text(row, column, text, yellow_on_blue);
    screen.set_cursor(row, column + int(text.size() < max_chars ? text.size() : max_chars));
}
}  // namespace

FieldResult edit_field(TextScreen& screen, int row, int column, const std::string& initial, size_t max_chars) {
    if (!initial.empty()) show(screen, row, column, initial, max_chars);
    screen.set_cursor(row, column);
    FieldResult result;
    for (;;) {
        uint16_t key = screen.read_key();
        uint8_t character = uint8_t(key & 0xFF);
        if (character == 0 || character == 0xE0) {  // an extended key
            if (key == key_up) result.end = FieldEnd::up;
            else if (key == key_down) result.end = FieldEnd::down;
            else {
                screen.beep();
                continue;
            }
            return result;
        }
        if (character == key_enter) {
            result.end = FieldEnd::enter;
            return result;
        }
        if (character == key_escape) return FieldResult{"", FieldEnd::escape};
        if (character == key_backspace) {
            if (result.text.empty()) result.text = initial;
            else result.text.pop_back();
        } else if (character < 32) {
            screen.beep();
            continue;
        } else if (result.text.size() < max_chars) {
            result.text += char(character);
        } else {
            screen.beep();
            continue;
        }
        show(screen, row, column, result.text, max_chars);
    }
}

}  // namespace vrx::tofcconv
