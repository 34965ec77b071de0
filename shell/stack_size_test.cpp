// The "=N" stack size word.
#include "shell/stack_size.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace vrx {
namespace {

// Runs each word list through stack_size_from and compares whole optionals, so a rejected word
// must give nothing, not the default.
TEST(StackSize, Words) {
    struct Case {
        std::vector<std::string_view> words;
        std::optional<unsigned> size;
    };
    const std::array<Case, 8> cases{{
        {{}, 8192},
        {{"=4096"}, 4096},
        {{"=1001"}, 1000},
        {{"=100"}, 512},
        {{"report", "=2048"}, 2048},
        {{"=12k"}, std::nullopt},
        {{"="}, std::nullopt},
        {{"=99999"}, std::nullopt},
    }};
    // An empty list has no last word to name, since back() needs an element.
    for (const Case& c : cases) EXPECT_EQ(stack_size_from(c.words), c.size) << (c.words.empty() ? "" : c.words.back());
}

}  // namespace
}  // namespace vrx
