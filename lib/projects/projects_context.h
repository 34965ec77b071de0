// The projects' floor of the context: the image definition names last entered.
#pragma once

#include "lib/palette/palette_context.h"
#include "lib/projects/project_state.h"

namespace vrx {

struct ProjectsContext : PaletteContext {
    using PaletteContext::PaletteContext;

    ProjectState projects;  // the image definition names last entered
};

}  // namespace vrx
