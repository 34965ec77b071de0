// One row of a table-driven test: its input and what it should give. A
// failing row prints its input beside the expected and the actual result,
// whatever the test, instead of each test's own way of tracing it.
//
//   const test::TestCase<const char*, int> cases[] = {{"plan.pal", 1}, {"x\\y", 0}};
//   for (const auto& c : cases) EXPECT_TRUE(test::gives(c, is_directory(ctx, c.input)));
//
// Several inputs go into a tuple: TestCase<std::tuple<const char*, int>, ...>,
// printed as ("plan", 2).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace vrx::test {

namespace detail {

// As the test framework prints a value, but a C string as its text alone
// (not its address) and a tuple element by element the same way.
template <class T>
std::string printed(const T& value) {
    return ::testing::PrintToString(value);
}
inline std::string printed(const char* text) { return ::testing::PrintToString(std::string(text ? text : "")); }
template <class... T>
std::string printed(const std::tuple<T...>& values) {
    std::string out = "(";
    std::apply(
        [&out](const auto&... value) {
            size_t n = 0;
            ((out.append(n++ ? ", " : ""), out.append(printed(value))), ...);
        },
        values);
    return out.append(")");
}

}  // namespace detail

template <class Input, class Expected>
struct TestCase {
    Input input;
    Expected expected;
};

// Success when actual equals the case's expected result; else the input,
// the expected and the actual result, each as the test framework prints it.
template <class Input, class Expected, class Actual>
::testing::AssertionResult gives(const TestCase<Input, Expected>& c, const Actual& actual) {
    if (actual == c.expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "for the input " << detail::printed(c.input)
                                         << "\n  expected: " << detail::printed(c.expected)
                                         << "\n    actual: " << detail::printed(actual);
}

}  // namespace vrx::test
