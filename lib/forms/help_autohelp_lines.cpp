// Reading a menu location's autohelp lines from the current overlay file,
// for the menus' autohelp (which reaches it through the context's seams).
#include <algorithm>
#include <optional>
#include <string>

#include "lib/forms/forms_context.h"
#include "lib/core/far_memory.h"
#include "lib/forms/help.h"
#include "lib/forms/help_tables.h"
#include "lib/dialogs/menu_changes.h"

namespace vrx {

bool read_autohelp_lines(FormsContext& ctx, uint16_t location) {
    help_detail::HelpFile file(ctx);
    if (!file.open()) return false;
    bool failed = false;
    std::optional<help_detail::HelpRecord> record = file.find(ctx.overlay.loaded_autohelp_position, location, failed);
    if (!record || !file.seek(record->text_position)) return false;
    const size_t count = std::min<size_t>(record->line_count, ctx.help.autohelp_lines.size());
    for (size_t i = 0; i < count; ++i) {
        std::optional<std::string> line = file.read_line();
        if (!line) return false;
        set_autohelp_line(ctx, i, dup_string(ctx, *line));
        if (ctx.help.autohelp_lines[i].is_null()) return false;
    }
    return true;
}

}  // namespace vrx
