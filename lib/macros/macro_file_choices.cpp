// Activating, deactivating, creating and removing macro files.
#include "lib/macros/macro_file_choices.h"

#include <array>

#include "lib/core/message_numbers.h"
#include "lib/forms/forms_context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/files/status_line.h"
#include "lib/macros/macro_file.h"
#include "lib/keys/macro_table.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

// The result of the load is not looked at: a load that fails past the mark has also changed the
// active file, so the status line is redrawn either way.
void activate_macro_file(FormsContext& ctx, std::string_view name) {
    show_message(ctx, "Loading file ...");
    load_macro_file(ctx, name);
    show_status_line(ctx, "");
    clear_row(ctx, ctx.screen.scheme.message_row);
}

void deactivate_macro_file(FormsContext& ctx) {
    if (ctx.keys.active_macro_file.empty()) {
        show_numbered_message(ctx, msg_no_macro_file_active);
        return;
    }
    clear_macro_table(ctx);
    // The name has to go with the table. Left behind, it would let the next save write the empty
    // table over that file.
    set_active_macro_file(ctx, "");
    show_status_line(ctx, "");
}

int confirm_new_macro_file(FormsContext& ctx, std::string_view name) {
    if (validate_file_name(ctx, name) != 0) return 0;
    if (file_exists(ctx, name, DIR_DATA, type_code::macros)) {
        attention_beep(ctx);
        if (ask_yes_no(ctx, "File already exists, overwrite? ") != 1) return 0;
        clear_row(ctx, ctx.screen.scheme.message_row);
    }
    return 1;
}

// A 1 means the user agreed, even when none of the three files was there; what file_delete returns
// is not looked at.
int remove_typed_files_named(FormsContext& ctx, std::string_view name, std::string_view type) {
    attention_beep(ctx);
    if (ask_yes_no(ctx, "Are you sure? ") != 1) return 0;
    show_message(ctx, "Removing files ...");
    set_backup_type(ctx, type);
    // Read after set_backup_type, which sets the backup code for this type. For "=mac" the three
    // are the macro file, its .bma backup and the image.
    const std::array<std::string, 3> codes = {std::string(type), ctx.line_files.backup_type_code,
                                              std::string(type_code::image)};
    for (const std::string& code : codes) {
        if (!file_exists(ctx, name, DIR_DATA, code)) continue;
        FileBlock block;
        if (parse_file_name(ctx, name, DIR_DATA, code, block)) file_delete(ctx, block);
    }
    clear_prompt_rows(ctx);
    return 1;
}

}  // namespace vrx
