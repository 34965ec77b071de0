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

machine::FarPtr alloc_or_warn(Context& ctx, uint16_t size);   // null after "Insufficient memory"
machine::FarPtr dup_string(Context& ctx, std::string_view text);  // null when memory runs out
machine::FarPtr dup_string(Context& ctx, machine::FarPtr string);
machine::FarPtr dup_string_or_warn(Context& ctx, std::string_view text);

void lines_clear(Context& ctx, LineArray lines);     // pointers to null, nothing freed
void lines_free(Context& ctx, LineArray lines);      // every line freed
int lines_fill_empty(Context& ctx, LineArray lines); // 0, or -1 after lines_free
int lines_set(Context& ctx, LineArray lines, size_t index, std::string_view text);  // 1, or 0 (slot null)

}  // namespace vrx
