// The screens of our overlays' programs: the System program's parts and
// the stand-in application programs.
#pragma once

#include <cstdint>
#include <string_view>

namespace vrx {

struct Context;

// A boxed screen telling what System part `part` (1 Communications,
// 2 Output) is; waits for a key, then puts the screen back.
void show_part_not_included(Context& ctx, uint16_t part);

// Program `number` of the Programs menu, titled `title`: shows which
// program runs and gives what the user asks for: 0 (M or ESC), the choice
// of select_option (S), or 9 (E).
int16_t run_program_screen(Context& ctx, uint16_t number, std::string_view title);

}  // namespace vrx
