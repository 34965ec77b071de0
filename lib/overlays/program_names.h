// The names of programs 1 to 9: far pointers in the shared data segment,
// placed there by the system overlay file's configuration step and entry 501.
#pragma once

#include <string>
#include <vector>

namespace vrx {

struct OverlaysContext;

inline constexpr int program_count = 9;

// The names of programs 1 to count; a null pointer reads as an empty name
// (which hides its menu entry).
std::vector<std::string> program_names(OverlaysContext& ctx, int count = program_count);
std::string program_name(OverlaysContext& ctx, int number);

// "ov" and at most the first 6 characters of program n's name.
std::string program_overlay_file(OverlaysContext& ctx, int number);

}  // namespace vrx
