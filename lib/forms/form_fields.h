// The field editors of form pages, the one-line text field editor they
// share, and the line editor that F2 opens.
//
// Built-in field editors take (row, column, label, values, line index,
// parameter record, interactive) and give the key that ended them; with
// interactive 0 they only draw and give 0.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/core/far_memory.h"
#include "platform/memory.h"
#include "platform/processor.h"

namespace vrx {

struct FormsContext;

struct FieldPlace {
    uint16_t row = 0, column = 0;
    machine::FarPtr label;
    size_t line = 0;            // index into the values
    machine::FarPtr parameters; // the field type's parameter record
};

uint16_t string_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive);
uint16_t file_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive);
uint16_t cycle_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive);
uint16_t choice_field(FormsContext& ctx, const FieldPlace& field, LineArray values, bool interactive);

// The text field editor: the label at (row, column), then width cells of
// underscores with the text over them. buffer receives the edited text
// (at most maximum characters) unless the key is 27.
uint16_t edit_text_field(FormsContext& ctx, uint16_t row, uint16_t column, std::string_view label, std::string& buffer,
                         uint16_t width, uint16_t maximum, bool interactive);

// The line editor: 1 when the text was taken (Enter or F10, into buffer),
// 0 when ESC restored it.
int edit_line(FormsContext& ctx, std::string_view prompt, std::string& buffer, uint8_t fill, uint16_t row,
              uint16_t column, uint16_t width, uint16_t maximum, uint8_t attribute, uint8_t control_attribute);

// A key whose low byte is printable (32 to 126, 156) or one of the
// typeable_extras.
bool typeable(FormsContext& ctx, uint16_t key);

// Writes text from (row, column) on in attribute, characters below 32 as
// the character plus 64 in control_attribute; gives the column behind it.
uint16_t put_field_text(FormsContext& ctx, std::string_view text, uint16_t row, uint16_t column, uint8_t attribute,
                        uint8_t control_attribute);

// The control attribute of text fields: attr_band reversed.
uint8_t control_attribute(FormsContext& ctx);
// A page colour: the background of attr_band with the colour's low bits.
uint8_t page_colour(FormsContext& ctx, uint8_t colour);

// The number at the start of a value line (0 for none).
int32_t line_number(FormsContext& ctx, LineArray values, size_t line);
std::string line_text(FormsContext& ctx, LineArray values, size_t line);

// Shift-F8, F9 and Shift-F9 on a field: the matching form_key_hooks
// routine with the values, the cursor saved and hidden around the call;
// the error buzz when none is set. True when key was one of them.
bool run_form_key_hook(FormsContext& ctx, uint16_t key, LineArray values);

// Calls a far routine with the values handed over as a far array of line
// pointers (and copied back afterwards, so the routine may replace lines);
// before is put in front of the array's pointer, after behind it.
machine::CallResult call_with_values(FormsContext& ctx, machine::FarPtr routine, LineArray values,
                                     std::initializer_list<uint16_t> before, std::initializer_list<uint16_t> after);

}  // namespace vrx
