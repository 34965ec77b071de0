// The seams of a context that links the whole library: help on F1, the
// menus' autohelp lines and macro recording, each reached from the key
// read or the menus on the floors below them.
#pragma once

#include "lib/forms/forms_context.h"

namespace vrx {

ContextSeams library_seams();

}  // namespace vrx
