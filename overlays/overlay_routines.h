// The native routines of our overlay files, registered with the machine's
// processor so that the entries' escape instructions reach them.
#pragma once

namespace vrx {

struct Context;

// Registers every routine that our overlays name, bound to this context.
void register_overlay_routines(Context& ctx);

}  // namespace vrx
