// Autohelp: the one-line descriptions of a full-mode menu's items, read
// from the overlay file's autohelp table; and the numbered description
// lines that programs show the same way.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "lib/dialogs/dialogs_context.h"
#include "lib/core/far_memory.h"
#include "lib/dialogs/autohelp.h"
#include "lib/screen/screen.h"

namespace vrx {

namespace {

using machine::FarPtr;

void drop_autohelp_lines(DialogsContext& ctx) {
    ctx.help.autohelp_published = false;
    for (FarPtr& line : ctx.help.autohelp_lines) {
        if (!line.is_null()) ctx.machine.heap.free(line);
        line = {};
    }
}

// Text at message_row, column 1, then blanks up to column 79: one bar in
// attr_autohelp.
void show_bar(DialogsContext& ctx, std::string_view text) {
    const ScreenScheme& s = ctx.screen.scheme;
    uint16_t column = put_text(ctx, text, s.message_row, 1, s.attr_autohelp);
    for (; column <= 79; ++column) put_cell(ctx, ' ', s.message_row, column, s.attr_autohelp);
}

constexpr std::array<std::string_view, 3> built_in_descriptions{"", "01", "02"};

}  // namespace

void load_autohelp(DialogsContext& ctx, uint16_t location) {
    if (!ctx.help.autohelp_enabled) return;
    drop_autohelp_lines(ctx);
    ctx.help.autohelp_published = ctx.seams.read_autohelp_lines && ctx.seams.read_autohelp_lines(ctx, location);
}

void show_autohelp_line(DialogsContext& ctx, int item) {
    if (!ctx.help.autohelp_enabled) return;
    // An item beyond the lines of its menu has no line of its own: it shows
    // the location, as for a menu without lines.
    FarPtr line = (item >= 0 && item < int(ctx.help.autohelp_lines.size())) ? ctx.help.autohelp_lines[size_t(item)]
                                                                           : FarPtr{};
    if (ctx.help.autohelp_published && !line.is_null()) {
        show_bar(ctx, ctx.machine.memory.read_string(line, 82));
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Autohelp location = %x", unsigned(ctx.menu.help_location));
    show_bar(ctx, text);
}

void clear_autohelp(DialogsContext& ctx) {
    if (!ctx.help.autohelp_enabled) return;
    drop_autohelp_lines(ctx);
    clear_row(ctx, ctx.screen.scheme.message_row);
}

void show_description_line(DialogsContext& ctx, uint16_t n) {
    if (!ctx.help.description_lines_enabled) return;
    std::string text;
    if (n < 0x100) {
        if (n < built_in_descriptions.size()) text = built_in_descriptions[n];
    } else if (!ctx.help.program_description_table.is_null()) {
        machine::Memory& m = ctx.machine.memory;
        FarPtr entry = m.read_far(ctx.help.program_description_table.plus(uint16_t(4 * (n - 0x100))));
        if (!entry.is_null()) text = m.read_string(entry, 82);
    }
    show_bar(ctx, text);
}

}  // namespace vrx
