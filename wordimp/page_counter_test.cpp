// The page number's odometer and its limit.
#include "wordimp/page_counter.h"

#include <gtest/gtest.h>

namespace vrx::wordimp {
namespace {

// Starting from "000", seen[i] holds the number after i + 1 steps. The step to seen[9] carries
// once, "009" to "010"; the step to seen[99] carries through two digits, "099" to "100".
TEST(PageCounter, CarriesIntoTheDigitBefore) {
    PageCounter counter;
    std::vector<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(counter.advance());
        seen.push_back(counter.digits());
    }
    EXPECT_EQ(seen[0], "001");
    EXPECT_EQ(seen[8], "009");
    EXPECT_EQ(seen[9], "010");
    EXPECT_EQ(seen[98], "099");
    EXPECT_EQ(seen[99], "100");
}

TEST(PageCounter, StopsAfterPage999) {
    PageCounter counter;
    for (int i = 0; i < 999; ++i) ASSERT_TRUE(counter.advance()) << "page " << i + 1;
    EXPECT_EQ(counter.digits(), "999");
    EXPECT_FALSE(counter.advance());
    // A refused step must leave the number alone, not wrap it to "000".
    EXPECT_EQ(counter.digits(), "999");
}

}  // namespace
}  // namespace vrx::wordimp
