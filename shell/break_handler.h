// The Ctrl-Break handler: it only notes the break for the long operations
// that poll for it; the shell never ends on Ctrl-Break.
#pragma once

namespace vrx {

struct Context;

void install_break_handler(Context& ctx);

}  // namespace vrx
