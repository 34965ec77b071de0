// Erasing and renaming the marked files; a failure is told per file and
// the rest are still done. A rename to a typed directory moves the file
// there on the same drive.
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/utilities/file_utilities.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/messages.h"
#include "lib/screen/screen.h"

namespace vrx {

void erase_marked_files(Context& ctx) {
    if (!any_marked(ctx)) return;
    show_message(ctx, "Erasing files ...");
    for (uint16_t n = 1; n <= ctx.file_list.count; ++n) {
        if (poll_break(ctx) != 0) break;
        if (!file_list_entry(ctx, n)->marked) continue;
        FileBlock block;
        if (!entry_path(ctx, n, block)) continue;
        if (!file_delete(ctx, block)) show_numbered_message(ctx, msg_unable_to_erase);
    }
}

void rename_marked_files(Context& ctx, std::string_view pattern) {
    if (!any_marked(ctx)) return;
    for_each_marked_target(ctx, pattern, false, [&](FileBlock& source, const std::string& target) {
        // "plan2." comes back as plan2 and takes the source's extension.
        FileBlock renamed;
        if (!parse_file_name(ctx, target, DIR_DATA, "", renamed)) {
            show_numbered_message(ctx, msg_invalid_pattern);
            return NextFile::go_on;
        }
        const std::string old_name = display_name(source);
        std::string new_name = display_name(renamed);
        if (new_name.find('.') == std::string::npos) {
            new_name += '.';
            new_name += name_extension(source);
        }
        // A directory in the new name moves the file within its drive;
        // DOS refuses a move to another drive, and so the rename fails.
        if (target.find_first_of("\\:") != std::string::npos) new_name = name_directory(renamed) + new_name;
        show_message(ctx, "Renaming " + old_name + " to " + new_name);
        if (!rename_file(ctx, source, new_name, ""))
            show_numbered_message(ctx, msg_unable_to_rename);
        return NextFile::go_on;
    });
    clear_row(ctx, ctx.screen.scheme.message_row);
}

}  // namespace vrx
