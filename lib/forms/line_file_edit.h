// Editing a line file in form pages: the forms' side of the line files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lib/files/line_file.h"
#include "lib/forms/form.h"

namespace vrx {

struct FormsContext;

// The request to edit a file of the data directory (a name without one of
// its own) in the running program's form pages, saved with the backup of
// its type; the backup type is set for the save too.
FileRequest data_file_request(FormsContext& ctx, std::string_view name, std::string_view type_code);

// What keeps the lines from being saved: the message that says it, and
// the cell to put right (record 0: the pages' start). No text: nothing.
struct LinesProblem {
    std::string text;
    TableCell cell;
};
using LinesCheck = std::function<LinesProblem(FormsContext& ctx, LineArray lines)>;

// Loads the text, runs the form pages from form_number and saves on F10.
// A check that finds a problem at F10 refuses the save with its message
// and opens the pages again on its cell. Gives 27 when nothing was saved,
// else the key that ended the pages.
uint16_t edit_line_file(FormsContext& ctx, const FileRequest& request, LineArray lines, uint16_t mode,
                        const LinesCheck& check = {});

}  // namespace vrx
