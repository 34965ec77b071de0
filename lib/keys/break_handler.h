// The Ctrl-Break handler of every program on the library: it only notes
// the break for the long operations that poll for it; no program ends on
// Ctrl-Break.
#pragma once

namespace vrx {

struct KeysContext;

void install_break_handler(KeysContext& ctx);

}  // namespace vrx
