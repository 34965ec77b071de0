// The Ctrl-Break handler of every program on the library: it only notes
// the break for the long operations that poll for it; no program ends on
// Ctrl-Break.
#pragma once

namespace vrx {

struct Context;

void install_break_handler(Context& ctx);

}  // namespace vrx
