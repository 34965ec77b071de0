// The printout of the file list.
//
// A page of the file list (55 entries to a page, a form feed between):
//
//
//
//          DIRECTORY: c:\data\   (the list directory)
//
//          Filename   Ext           Type              Size         Date       Time
//          --------   ---   ---------------------   --------   -----------   ------
//          plan       pal   palette                      100    5-Mar-1987    1:07p
#include <string>

#include "lib/core/context.h"
#include "lib/forms/file_list.h"
#include "lib/output/printing.h"
#include "lib/utilities/file_utilities.h"

namespace vrx {

namespace {

constexpr uint16_t entries_per_page = 55;
constexpr uint8_t form_feed = 12;
constexpr std::string_view indent = "       ";

void print_page_heading(Context& ctx) {
    print_text(ctx, "\n\n\n");
    print_text(ctx, std::string(indent) + "DIRECTORY: ");
    print_text(ctx, ctx.file_list.list_directory);
    print_text(ctx, "\n\n");
    print_text(ctx, std::string(indent) +
                        "Filename   Ext           Type              Size         Date       Time\n");
    print_text(ctx, std::string(indent) +
                        "--------   ---   ---------------------   --------   -----------   ------\n");
}

}  // namespace

void print_file_list(Context& ctx) {
    const uint16_t count = ctx.file_list.count;
    for (uint16_t n = 1; n <= count; ++n) {
        if ((n - 1) % entries_per_page == 0) {
            if (n != 1) print_text(ctx, std::string(1, char(form_feed)));
            print_page_heading(ctx);
        }
        print_text(ctx, std::string(indent) + entry_line(*file_list_entry(ctx, n)) + "\n");
    }
    print_text(ctx, std::string(1, char(form_feed)));
}

}  // namespace vrx
