// The cache's floor of the context: the files kept in far memory.
#pragma once

#include "lib/core/context.h"
#include "lib/cache/file_cache_state.h"

namespace vrx {

struct CacheContext : CoreContext {
    using CoreContext::CoreContext;

    FileCacheState file_cache;  // whole files kept in far memory for programs
};

}  // namespace vrx
