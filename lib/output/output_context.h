// The output's floor of the context: the printer, the channels and the devices.
#pragma once

#include "lib/dialogs/dialogs_context.h"
#include "lib/output/output_state.h"

namespace vrx {

struct OutputContext : DialogsContext {
    using DialogsContext::DialogsContext;

    OutputState output;  // the printer, output channels and device driver slots
};

}  // namespace vrx
