// The library's allocation with its warning: far heap blocks, with
// "Insufficient memory" told to the user when there is no room.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/core/far_memory.h"

namespace vrx {

struct DialogsContext;

// A block of bytes from the far heap, or null after report_no_memory.
// Each notes `at`, the caller's line, as where its blocks were allocated.
machine::FarPtr alloc_or_warn(DialogsContext& ctx, uint32_t bytes, AllocationSite at = AllocationSite::here());
// A copy of text, or null after report_no_memory.
machine::FarPtr dup_string_or_warn(DialogsContext& ctx, std::string_view text, AllocationSite at = AllocationSite::here());
// Every line an empty string: 0, or -1 after lines_free when memory ran out.
int lines_fill_empty(DialogsContext& ctx, LineArray lines, AllocationSite at = AllocationSite::here());
int lines_set(DialogsContext& ctx, LineArray lines, size_t index, std::string_view text,
              AllocationSite at = AllocationSite::here());  // 1, or 0 (slot null)

}  // namespace vrx
