// The walk over the marked files that Copy and Rename share.
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/forms/file_list.h"
#include "lib/utilities/file_utilities.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/messages.h"

namespace vrx {

void for_each_marked_target(Context& ctx, std::string_view pattern, bool for_copy,
                            const std::function<NextFile(FileBlock& source, const std::string& target)>& act) {
    for (uint16_t n = 1; n <= ctx.file_list.count; ++n) {
        if (poll_break(ctx) != 0) break;
        if (!file_list_entry(ctx, n)->marked) continue;
        FileBlock source;
        // An entry whose path does not parse is passed over silently, unlike a bad pattern below.
        if (!entry_path(ctx, n, source)) continue;
        // target_name reads the source path from this string and overwrites it with the
        // destination, so each entry starts from a fresh copy.
        std::string target(source.path());
        if (!target_name(ctx, target, pattern, for_copy)) {
            show_numbered_message(ctx, msg_invalid_pattern);
            continue;
        }
        // A copy answered No to overwriting returns go_on, so later files still get their turn;
        // Esc there returns stop.
        if (act(source, target) == NextFile::stop) break;
    }
}

}  // namespace vrx
