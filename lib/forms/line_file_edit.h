// Editing a line file in form pages: the forms' side of the line files.
#pragma once

#include <cstdint>

#include "lib/files/line_file.h"

namespace vrx {

struct FormsContext;

// Loads the text, runs the form pages from form_number and saves on F10.
// Gives 27 when nothing was saved, else the key that ended the pages.
uint16_t edit_line_file(FormsContext& ctx, const FileRequest& request, LineArray lines, uint16_t mode);

}  // namespace vrx
