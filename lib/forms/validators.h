// The checks of text fields: chosen by one letter of a field's parameter
// record, run when the user leaves the field; a check may rewrite the text
// (a letter to upper case). Accepted gives 0; rejected gives 1 after the
// error buzz, and the field editor then edits the stored value again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/memory.h"

namespace vrx {

struct FormsContext;

// The limits some checks read: "e" the two reals, "j" the two integers of
// the field's extra data; "8" and "9" the shell-wide check_limit.
struct CheckLimits {
    double real_min = 0, real_max = 0;
    int32_t int_min = 0, int_max = 0;
    uint16_t check_limit = 0;
};

// The check alone, without sound: true when text is accepted (it may have
// been rewritten). lenient: the installer's checks 1 to 9, A, t, u, v and
// w, which accept every text unchanged.
bool check_accepts(char letter, std::string& text, const CheckLimits& limits, bool lenient);

// The limits of a field: its extra data (8 bytes min and max for "e", two
// signed words for "j"; null reads as zeros) and ctx's check_limit.
CheckLimits check_limits(FormsContext& ctx, char letter, machine::FarPtr extra);

// The check on a host string or on a zero-terminated far buffer, with the
// error buzz on rejection; 0 accepted, 1 rejected.
int run_field_check(FormsContext& ctx, char letter, std::string& text, machine::FarPtr extra);
int run_field_check(FormsContext& ctx, char letter, machine::FarPtr text, machine::FarPtr extra);

// The check of file fields: file-name characters, backslash and colon; no
// point, since the file type adds the extension. Empty is accepted.
bool file_name_accepts(std::string_view text);
int check_file_name(FormsContext& ctx, std::string_view text);  // 0, or 1 after the buzz

// The run-time's decimal reading: optional sign, digits, stopping at the
// first other character ("12x" is 12, "x" is 0). Saturates far beyond any
// range a check uses instead of wrapping.
int32_t decimal_value(std::string_view text);

}  // namespace vrx
