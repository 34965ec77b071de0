// The palette's floor of the context: the active palette and a job's saved one.
#pragma once

#include "lib/forms/forms_context.h"
#include "lib/palette/palette_state.h"

namespace vrx {

struct PaletteContext : FormsContext {
    PaletteContext(machine::Machine& machine, ContextSettings settings = {}, ContextSeams seams = {})
        : FormsContext(machine, settings, seams) {
        shown_palette_file = &palette.active_palette_file;
    }

    PaletteState palette;  // the active palette and a job's saved one
};

}  // namespace vrx
