// The names of programs 1 to 9: far pointers in the shared data segment,
// placed there by the system overlay file's configuration step and entry 501.
#pragma once

#include <string>
#include <vector>

namespace vrx {

struct Context;

inline constexpr int program_count = 9;

// The names of programs 1 to count; a null pointer reads as an empty name
// (which hides its menu entry).
std::vector<std::string> program_names(Context& ctx, int count = program_count);
std::string program_name(Context& ctx, int number);

// "ov" and at most the first 6 characters of program n's name.
std::string program_overlay_file(Context& ctx, int number);

}  // namespace vrx
