// Telling the user what is wrong with a typed file name.
#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/file_names.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/messages.h"
#include "lib/files/retry_questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/dialogs/help_location.h"

namespace vrx {

namespace {
constexpr uint16_t help_checking_name = 0xFF01;
constexpr uint16_t help_no_file_name = 0xFF02;

// Parses name into block; with whole set, characters that the parser
// leaves (anything but blanks) make the name invalid too. 0, or -1 after
// the message has been shown and acknowledged with a key.
int check_name(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code, bool whole,
               FileBlock& block) {
    ScopedHelpLocation help(ctx, help_checking_name);
    int result = 0;
    if (name.empty()) {
        help.set(help_no_file_name);
        show_message(ctx, "No file name specified");
        result = -1;
    } else {
        const std::optional<size_t> end = parse_file_name(ctx, name, selector, type_code, block);
        bool parsed = end.has_value();
        if (parsed && whole && name.find_first_not_of(' ', *end) != std::string_view::npos) {
            file_block_reset(ctx, block);
            ctx.files.file_status = FS_BAD_NAME;
            parsed = false;
        }
        if (!parsed) {
            report_name_error(ctx);
            result = -1;
        }
    }
    if (result == -1) {
        attention_beep(ctx);
        get_key(ctx);  // the user acknowledges the message
        clear_row(ctx, ctx.screen.scheme.message_row);
    }
    return result;
}

}  // namespace

int validate_file_name(FilesContext& ctx, std::string_view name) {
    FileBlock block;
    return check_name(ctx, name, DIR_NONE, "", false, block);
}

int validate_name_to_write(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                           FileBlock& block) {
    return check_name(ctx, name, selector, type_code, true, block);
}

}  // namespace vrx
