// Picking another program from the nine names of the Programs menu.
#include "lib/overlays/select_option.h"

#include "lib/core/context.h"
#include "lib/dialogs/menu_bar.h"
#include "lib/keys/key_codes.h"
#include "lib/overlays/program_names.h"
#include "lib/screen/screen.h"

namespace vrx {

int16_t select_option(Context& ctx) {
    const uint16_t saved_location = ctx.menu.help_location;
    ctx.menu.help_location = 0;
    clear_prompt_rows(ctx);
    std::vector<std::string> names = program_names(ctx, program_count);
    uint16_t key = menu_bar_plain(ctx, ctx.screen.scheme.menu_row, 1, "Select option: ", ctx.overlay.option_choice, names);
    if (key == key::esc) ctx.overlay.option_choice = 0;
    clear_prompt_rows(ctx);
    ctx.menu.help_location = saved_location;
    return ctx.overlay.option_choice;
}

}  // namespace vrx
