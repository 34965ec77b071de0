// The shell-wide state of forms and field checks: settings that programs
// set directly and that keep their values until changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/memory.h"

namespace vrx {

struct FormState {
    uint16_t form_changed = 0;  // a field stored a changed value interactively
    uint16_t page_top_row = 1, page_bottom_row = 22;
    uint16_t field_pointer_col = 2;
    std::array<uint8_t, 3> field_pointer{0xCD, 0xCD, 0x10};
    uint16_t field_pointer_row = 0;  // where it was last drawn; 0 none
    uint8_t page_end_buzz = 0;       // buzz when a page link is 0
    uint8_t edit_in_place = 0;       // F2 inside the field, Tab leaves text fields
    uint8_t fkey_mask_shown = 0;
    uint8_t page_fkey_mask = 0;      // the current page's own mask, for table fields
    uint16_t insert_mode = 1;        // edit_line: 1 insert, 0 overtype
    // Far routines: (page, field number, values, interactive) -> key.
    std::array<machine::FarPtr, 4> form_field_editors{};
    // F9, Shift-F8, Shift-F9 on a field: (values[, 1 or 2]).
    std::array<machine::FarPtr, 3> form_key_hooks{};
    // F8 in a file field: (file type, name buffer) -> non-zero when chosen.
    machine::FarPtr file_pick_hook;
    std::array<uint8_t, 16> typeable_extras{2, 4, 6, 9, 12, 18, 19, 21, 255, 255, 255, 255, 255, 255, 255, 255};
    machine::FarPtr cycle_names, choice_names;  // program-set name lists of "y" and "c" fields
    uint16_t check_limit = 0;                   // upper bound of checks 8 and 9
    // The row marks of table fields, emptied when a form ends.
    std::vector<uint16_t> row_marks;
    // Table fields: whether the page has fields or links above and below.
    uint16_t more_above = 0, more_below = 0;


};

}  // namespace vrx
