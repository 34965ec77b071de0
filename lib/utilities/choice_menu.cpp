// The loop of a menu whose items each run a choice.
#include "lib/utilities/choice_menu.h"

#include "lib/dialogs/menu_bar.h"
#include "lib/keys/key_codes.h"
#include "lib/screen/screen.h"
#include "lib/utilities/utilities_context.h"

namespace vrx {

void run_choice_menu(Context& ctx, std::string_view prompt, int16_t& selection, std::span<const std::string> items,
                     std::span<const MenuChoice> choices) {
    clear_prompt_rows(ctx);
    for (;;) {
        const uint16_t key = menu_bar(ctx, ctx.screen.scheme.menu_row, 1, prompt, selection, items);
        // Tested before the selection is used, because the selection may still hold a valid item
        // when the user leaves, and its choice must not run.
        if (key == key::esc || key == key::f10) break;
        // The selection counts from 1 and the span from 0: item 2 runs choices[1]. An item without
        // a choice runs nothing and the menu returns.
        if (selection >= 1 && selection <= int16_t(choices.size())) choices[size_t(selection - 1)](ctx);
    }
    clear_prompt_rows(ctx);
}

}  // namespace vrx
