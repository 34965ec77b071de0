// The one-line field editor of the converter's dialogue.
#pragma once

#include <string>

#include "tofcconv/text_screen.h"

namespace vrx::tofcconv {

enum class FieldEnd { enter, up, down, escape };  // "CR", "UP", "DN", "ES"

struct FieldResult {
    std::string text;  // empty: the initial value stays
    FieldEnd end = FieldEnd::enter;
};

// The text in the field at (row, column), in yellow on blue, filled with
// blanks to max_chars; the cursor after it.
void show_field(TextScreen& screen, int row, int column, const std::string& text, size_t max_chars);

// Edits at (row, column) in yellow on blue, up to max_chars characters.
// Backspace on an empty result brings the initial value back for editing;
// other extended keys, control characters and typing past the end beep.
FieldResult edit_field(TextScreen& screen, int row, int column, const std::string& initial, size_t max_chars);

}  // namespace vrx::tofcconv
