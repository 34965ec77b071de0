// The keys' floor of the context: the key read, macro playback and recording.
#pragma once

#include "lib/cache/cache_context.h"
#include "lib/keys/keyboard_state.h"

namespace vrx {

struct KeysContext : CacheContext {
    using CacheContext::CacheContext;

    KeyboardState keys;
};

}  // namespace vrx
