// The screen's floor of the context: the screen, its colours and the cursor.
#pragma once

#include "lib/keys/keys_context.h"
#include "lib/screen/screen_state.h"

namespace vrx {

struct ScreenContext : KeysContext {
    using KeysContext::KeysContext;

    ScreenState screen;
};

}  // namespace vrx
