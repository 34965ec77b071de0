// The printout of the file list.
//
// A page of the file list (55 entries to a page under its heading, a form
// feed between):
//
//
//
//          DIRECTORY: c:\data\   (the list directory)
//
//          Filename   Ext           Type              Size         Date       Time
//          --------   ---   ---------------------   --------   -----------   ------
//          plan       pal   palette                      100    5-Mar-1987    1:07p
#include <string>
#include <vector>

#include "lib/utilities/utilities_context.h"
#include "lib/forms/file_list.h"
#include "lib/output/printing.h"
#include "lib/utilities/file_utilities.h"

namespace vrx {

namespace {

constexpr std::string_view indent = "       ";

// Seven lines: with the 55 entries under it, the printouts' page.
std::string page_heading(Context& ctx) {
    const std::string in(indent);
    return "\n\n\n" + in + "DIRECTORY: " + ctx.file_list.list_directory + "\n\n" + in +
           "Filename   Ext           Type              Size         Date       Time\n" + in +
           "--------   ---   ---------------------   --------   -----------   ------\n";
}

}  // namespace

void print_file_list(Context& ctx) {
    std::vector<std::string> lines;
    for (uint16_t n = 1; n <= ctx.file_list.count; ++n)
        lines.push_back(std::string(indent) + entry_line(*file_list_entry(ctx, n)));
    print_pages(ctx, page_heading(ctx), lines);
}

}  // namespace vrx
