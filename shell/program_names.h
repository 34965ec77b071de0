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

// Provisional names for a shell started without its configuration step
// and entry 501 (which the overlay loader brings): written into far memory
// only while no program name is set at all, so the menu has something to
// show. Entry 501 replaces them once the loader is there.
void install_provisional_program_names(Context& ctx);

}  // namespace vrx
