// The files' floor of the context: file access, line files and the status line's names.
#pragma once

#include <string>

#include "lib/output/output_context.h"
#include "lib/files/file_state.h"
#include "lib/files/line_file_state.h"
#include "lib/files/status_state.h"

namespace vrx {

struct FilesContext : OutputContext {
    using OutputContext::OutputContext;

    FileState files;
    LineFileState line_files;  // safe saving's backup settings
    StatusState status;
    // The active palette's file name as the palette's floor keeps it, for
    // the status line to show; null in a context that has no palette.
    // The palette's context points it at its own state when it is made.
    const std::string* shown_palette_file = nullptr;
};

}  // namespace vrx
