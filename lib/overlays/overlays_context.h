// The overlays' floor of the context: the running program's overlay file and the loader.
#pragma once

#include "lib/files/files_context.h"
#include "lib/overlays/overlay_state.h"

namespace vrx {

struct OverlaysContext : FilesContext {
    using FilesContext::FilesContext;

    OverlayState overlay;  // the running program's overlay file and the loader
};

}  // namespace vrx
