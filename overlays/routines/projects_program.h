// The System program's Projects: creating and editing project files on
// the project pages, and setting, clearing and checking the active
// project that the status line shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/core/far_memory.h"

namespace vrx {

struct Context;

inline constexpr uint16_t project_form_number = 521;

// The Projects menu until Esc or F10.
void projects_program(Context& ctx);

// Edits a project on the project pages and saves it on F10: mode 0 from
// the template (empty: a new project), 1 from the file. 27 when nothing
// was saved, else 0x4400.
uint16_t edit_project_file(Context& ctx, std::string_view name, std::string_view template_name, uint16_t mode);

// What stops a save: its text, and the image (1-based; 0 none) and the
// column of it (0 the name, 1 the description) where it can be put right.
struct ProjectProblem {
    std::string text;
    int image = 0;
    int column = 0;
    bool operator==(const ProjectProblem&) const = default;
};

// Before a save: the images moved up over empty names (so that every
// reader sees the same images) and line 3 set to their number. An empty
// text when the project can be saved, else what is wrong with it.
ProjectProblem prepare_project_lines(Context& ctx, LineArray lines);

// Makes name the active project when it reads as one: 1, else 0 after
// message 8.
int activate_project(Context& ctx, std::string_view name);

}  // namespace vrx
