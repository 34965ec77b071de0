// Telling the user what is wrong with a typed file name.
#include "lib/files/file_names.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/messages.h"
#include "lib/files/retry_questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {
// Tells the user that a typed name is empty or does not parse: the message stays until a key is
// pressed, then its row is wiped. A good name shows nothing and gives 0, a bad one -1.
constexpr uint16_t help_checking_name = 0xFF01;
constexpr uint16_t help_no_file_name = 0xFF02;
}  // namespace

int validate_file_name(Context& ctx, std::string_view name) {
    uint16_t saved = ctx.menu.help_location;
    // Stays in force through the wait for the key and is put back at the end on both paths.
    ctx.menu.help_location = help_checking_name;
    int result = 0;
    if (name.empty()) {
        ctx.menu.help_location = help_no_file_name;
        show_message(ctx, "No file name specified");
        result = -1;
    } else {
        FileBlock block;
        if (!parse_file_name(ctx, name, DIR_NONE, "", block)) {
            report_name_error(ctx);
            result = -1;
        }
    }
    if (result == -1) {
        attention_beep(ctx);
        get_key(ctx);  // the user acknowledges the message
        clear_row(ctx, ctx.screen.scheme.message_row);
    }
    ctx.menu.help_location = saved;
    return result;
}

}  // namespace vrx
