// The top of the library's context, the whole of it: the Utilities menus'
// selections on all the floors below. It keeps the name Context; the
// programs extend it with their own state (ShellContext, InstallerContext).
#pragma once

#include "lib/projects/projects_context.h"
#include "lib/utilities/file_utilities_state.h"

namespace vrx {

struct Context : ProjectsContext {
    using ProjectsContext::ProjectsContext;

    UtilitiesState utilities;  // the Utilities menus' selections
};

}  // namespace vrx
