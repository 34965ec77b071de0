// The status line on the bottom row: the current file, the active project,
// palette and macro file, each under its label; and the names it keeps.
#pragma once

#include <string>
#include <string_view>

namespace vrx {

struct Context;

struct StatusState {
    std::string current_file_name;  // base name of the file last named to show_status_line
    std::string last_file_name;     // the same, but not for names whose extension starts with '$'
    std::string active_project_name;  // path of the active project; empty: none
};

// Takes name (any file name or path, possibly empty) as the current file
// and redraws the whole status line.
void show_status_line(Context& ctx, std::string_view name);

}  // namespace vrx
