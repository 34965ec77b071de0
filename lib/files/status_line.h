// The status line on the bottom row: the current file, the active project,
// palette and macro file, each under its label.
#pragma once

#include <string>
#include <string_view>

namespace vrx {

struct FilesContext;

// Takes name (any file name or path, possibly empty) as the current file
// and redraws the whole status line.
void show_status_line(FilesContext& ctx, std::string_view name);

// The project the status line names as active; empty: none. The line is
// drawn again by the next show_status_line.
void set_active_project(FilesContext& ctx, std::string path);

}  // namespace vrx
