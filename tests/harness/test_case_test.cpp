// A table row that fails names its input beside the two results.
#include "tests/harness/test_case.h"

#include <string>
#include <tuple>

namespace vrx::test {
namespace {

TEST(TestCase, AFailingRowPrintsItsInputAndBothResults) {
    const TestCase<std::tuple<const char*, int>, std::string> row{{"plan", 2}, "plan2"};
    EXPECT_TRUE(gives(row, std::string("plan2")));
    ::testing::AssertionResult r = gives(row, std::string("plan3"));
    ASSERT_FALSE(r);
    EXPECT_EQ(std::string(r.message()), "for the input (\"plan\", 2)\n  expected: \"plan2\"\n    actual: \"plan3\"");
}

}  // namespace
}  // namespace vrx::test
