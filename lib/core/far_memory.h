// Far memory helpers of the library: allocation that tells the user when
// memory runs out, string copies, and line arrays (the in-memory form of
// the system's text files: N far pointers, each null or a string of its own).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/core/context.h"

namespace vrx {

using LineArray = std::span<machine::FarPtr>;

// The far heap notes `at`, the caller's line, as where the block was
// allocated.
using machine::AllocationSite;
machine::FarPtr dup_string(CoreContext& ctx, std::string_view text,
                           AllocationSite at = AllocationSite::here());  // null when memory runs out
machine::FarPtr dup_string(CoreContext& ctx, machine::FarPtr string, AllocationSite at = AllocationSite::here());

// Frees a heap block. Builds for testing (VRX_FILL_FREED_MEMORY) first fill
// it with freed_memory_fill, so that whoever reads it afterwards, such as
// the holder of an evicted cache entry, reads the pattern, not old data.
#ifdef VRX_FILL_FREED_MEMORY
inline constexpr bool far_free_fills = true;
#else
inline constexpr bool far_free_fills = false;
#endif
inline constexpr uint8_t freed_memory_fill = 0xDD;
void far_free(CoreContext& ctx, machine::FarPtr block);

void lines_clear(CoreContext& ctx, LineArray lines);     // pointers to null, nothing freed
void lines_free(CoreContext& ctx, LineArray lines);      // every line freed

}  // namespace vrx
