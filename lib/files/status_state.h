// The names the status line on the bottom row shows: the current file and
// the active project, as the operations that name them leave them.
#pragma once

#include <string>

namespace vrx {

struct StatusState {
    std::string current_file_name;  // base name of the file last named to show_status_line
    std::string last_file_name;     // the same, but not for names whose extension starts with '$'
    std::string active_project_name;  // path of the active project; empty: none
};

}  // namespace vrx
