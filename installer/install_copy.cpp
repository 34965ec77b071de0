// One file of the installation, from the source drive to the target drive,
// through the Utilities' copy. A failed copy asks whether the installation
// goes on without the file; after a break the partial file stays, as the
// user stopped it there.

#include "installer/installer.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/files/file_names.h"
#include "lib/keys/get_key.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/utilities/file_utilities.h"

namespace vrx {

namespace {

bool copied(InstallerContext& ctx, std::string_view source_name, std::string_view target_name) {
    FileBlock source, target;
    if (!parse_file_name(ctx, source_name, DIR_SYSTEM, "", source)) return false;
    if (!parse_file_name(ctx, target_name.empty() ? source_name : target_name, DIR_DATA, "", target)) return false;
    if (same_file(ctx, source.path(), target.path())) {
        show_message_wait(ctx, "File cannot be copied to itself");
        return false;
    }
    std::string progress = "Copying " + std::string(source.path()) + " to " + std::string(target.path());
    if (progress.size() > 80) progress.resize(80);
    return copy_file(ctx, source, target, progress, OnBreak::keep_partial) == CopyOutcome::copied;
}

}  // namespace

int install_copy(InstallerContext& ctx, std::string_view source, std::string_view target) {
    int result = 1;
    if (!copied(ctx, source, target)) {
        attention_beep(ctx);
        const std::string question = "Problem copying " + std::string(source) + " - continue with installation?";
        result = ask_yes_no(ctx, question) == 1 ? 1 : 0;
        set_break_request(ctx, 0);  // the break was for this file only
    }
    clear_row(ctx, ctx.screen.scheme.message_row);
    return result;
}

}  // namespace vrx
