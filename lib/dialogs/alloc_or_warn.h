// The library's allocator: far heap blocks, with "Insufficient memory"
// told to the user when there is no room.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace vrx {

struct Context;

// A block of bytes from the far heap, or null after report_no_memory.
machine::FarPtr library_allocate(Context& ctx, uint32_t bytes);

}  // namespace vrx
