// Picking another program from the nine names of the Programs menu.
#include "lib/overlays/select_option.h"

#include "lib/overlays/overlays_context.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/keys/key_codes.h"
#include "lib/overlays/program_names.h"
#include "lib/screen/screen.h"
#include "lib/dialogs/help_location.h"
#include "lib/overlays/overlay_changes.h"

namespace vrx {

int16_t select_option(OverlaysContext& ctx) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this line instead of at
    // the return.
    const ScopedHelpLocation help(ctx, 0);
    clear_prompt_rows(ctx);
    std::vector<std::string> names = program_names(ctx, program_count);
    // The menu bar works on a copy, so the context keeps the earlier choice until the key is
    // known.
    int16_t choice = ctx.overlay.option_choice;
    uint16_t key = menu_bar_plain(ctx, ctx.screen.scheme.menu_row, 1, "Select option: ", choice, names);
    // ESC also wipes the earlier choice, so the next call starts from 0.
    set_option_choice(ctx, key == key::esc ? 0 : choice);
    clear_prompt_rows(ctx);
    return ctx.overlay.option_choice;
}

}  // namespace vrx
