// The shell's one command-line word, "=N": the stack size in bytes.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vrx {

inline constexpr unsigned default_stack_bytes = 8192, minimum_stack_bytes = 512;

// The stack size the words ask for: 8192 without an "=N" word; at least
// 512, odd sizes rounded down to even. Nothing for a number that is not
// one (no digits, other characters, or too big for the 64 KiB segment).
std::optional<unsigned> stack_size_from(std::span<const std::string_view> words);

}  // namespace vrx
