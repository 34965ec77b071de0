// The dialogs' floor of the context: the menus and the help screens.
#pragma once

#include "lib/screen/screen_context.h"
#include "lib/dialogs/help_state.h"
#include "lib/dialogs/menu_state.h"

namespace vrx {

struct DialogsContext : ScreenContext {
    using ScreenContext::ScreenContext;

    MenuState menu;
    HelpState help;
};

}  // namespace vrx
