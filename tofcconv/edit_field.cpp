// Reading one field key by key.
#include "tofcconv/edit_field.h"

#include <algorithm>

namespace vrx::tofcconv {

namespace {
// Edits one field in a loop that reads a key, changes the result text and redraws the field. The
// result starts empty while the initial value is only shown, so typing replaces that value and
// Backspace takes it over for editing. Enter, up, down and Esc end the loop and tell the dialogue
// where to go next.
constexpr uint16_t key_up = 0x4800, key_down = 0x5000;
constexpr uint8_t key_backspace = 8, key_enter = 13, key_escape = 27;
}  // namespace

void show_field(TextScreen& screen, int row, int column, const std::string& text, size_t max_chars) {
    std::string shown = text;
    // The blanks wipe out characters left from a longer text.
    if (shown.size() < max_chars) shown.resize(max_chars, ' ');
    screen.put_text(row, column, shown, yellow_on_blue);
    // With PLAN at column 33 the cursor stands at 37; a full field puts it just past the last
    // cell.
    screen.set_cursor(row, column + int(std::min(text.size(), max_chars)));
}

FieldResult edit_field(TextScreen& screen, int row, int column, const std::string& initial, size_t max_chars) {
    if (!initial.empty()) show_field(screen, row, column, initial, max_chars);
    // Moves the cursor back from the end of the shown value, because the first character typed
    // replaces it.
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
        // Esc discards what was typed, unlike the up and down keys, which return it.
        if (character == key_escape) return FieldResult{"", FieldEnd::escape};
        if (character == key_backspace) {
            // With PLAN as the initial value, the first Backspace gives PLAN and the second PLA.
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
        show_field(screen, row, column, result.text, max_chars);
    }
}

}  // namespace vrx::tofcconv
