// The far heap blocks a context keeps for its life: what is still in the
// heap, rightly, when a program ends, beside which every other block is one
// that was not given back. This is the one list of them.
#pragma once

#include <vector>

#include "platform/memory.h"

namespace vrx {

struct Context;

// Each block the context holds now (null ones left out):
// - the work screen buffer and the help screen buffer (start-up takes them);
// - the loader's fix-up buffer (start-up);
// - the text scratch block put_text hands strings through (the screen
//   table's filling takes it);
// - the macro table's strings (the active macro file, kept until another
//   is activated);
// - the resident menus' blocks (menus kept in memory);
// - the file cache's files and its reserved block (kept across programs
//   until they are evicted or unloaded).
std::vector<machine::FarPtr> lifetime_blocks(const Context& ctx);

}  // namespace vrx
