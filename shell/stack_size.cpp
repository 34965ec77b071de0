// Reading "=N" from the command line: "=4096" gives 4096, "=1001" 1000,
// "=100" 512, "=12k" is invalid.
#include "shell/stack_size.h"

namespace vrx {

std::optional<unsigned> stack_size_from(std::span<const std::string_view> words) {
    for (std::string_view word : words) {
        if (!word.starts_with('=')) continue;  // beyond "=N" the command line is not read
        std::string_view digits = word.substr(1);
        if (digits.empty()) return std::nullopt;
        unsigned value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + unsigned(c - '0');
            if (value > 0xFFFE) return std::nullopt;
        }
        if (value < minimum_stack_bytes) value = minimum_stack_bytes;
        return value & ~1u;
    }
    return default_stack_bytes;
}

}  // namespace vrx
