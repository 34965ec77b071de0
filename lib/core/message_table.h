// The numbered error texts through which the shell and the programs report
// errors, and the lookup that also serves the programs' own tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vrx {

struct CoreContext;

inline constexpr int message_table_size = 58;  // numbers 0 to 57

// The text of number n below 58 ("" for 0; a number without a message is
// its own number in hexadecimal: 40 is "28").
std::string_view message_text(uint16_t number);
// Number n's text: below 0x100 from the table above; from 0x100 from the
// program table of its range (0x100, 0x200, 0x300 and up), or "" while
// that table is not set.
std::string numbered_message_text(CoreContext& ctx, uint16_t number);

}  // namespace vrx
