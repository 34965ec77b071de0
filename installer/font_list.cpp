// The font list (fonts.$ on the SYSTEM diskette): 20 lines, each a font
// file name; the empty lines at its end are no fonts.
#include "installer/installer.h"

#include "lib/core/message_numbers.h"
#include "lib/dialogs/messages.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"

namespace vrx {

namespace {
constexpr size_t font_list_lines = 20;
}  // namespace

bool read_font_list(InstallerContext& ctx) {
    std::vector<std::string>& fonts = ctx.install.font_list;
    fonts.clear();
    bool read = false;
    if (file_exists(ctx, "fonts", DIR_SYSTEM, type_code::setup)) {
        std::vector<machine::FarPtr> storage(font_list_lines);
        LineArray lines(storage);
        read = read_line_file(ctx, "fonts", DIR_SYSTEM, type_code::setup, lines) == 0;
        if (read)
            for (machine::FarPtr p : lines) fonts.push_back(ctx.machine.memory.read_string(p));
        lines_free(ctx, lines);
        while (!fonts.empty() && fonts.back().empty()) fonts.pop_back();
    }
    if (!read) show_numbered_message(ctx, msg_no_font_list);
    return read;
}

}  // namespace vrx
