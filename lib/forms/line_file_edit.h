// Editing a line file in form pages: the forms' side of the line files.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/files/line_file.h"

namespace vrx {

struct FormsContext;

// The request to edit a file of the data directory (a name without one of
// its own) in the running program's form pages, saved with the backup of
// its type; the backup type is set for the save too.
FileRequest data_file_request(FormsContext& ctx, std::string_view name, std::string_view type_code);

// Loads the text, runs the form pages from form_number and saves on F10.
// Gives 27 when nothing was saved, else the key that ended the pages.
uint16_t edit_line_file(FormsContext& ctx, const FileRequest& request, LineArray lines, uint16_t mode);

}  // namespace vrx
