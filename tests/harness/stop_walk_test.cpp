// The walk over an operation's DOS calls: it takes every stop of an
// operation that ends, and fails in one message at its bound, or at the
// ceiling of a full run, when the operation no longer ends.
#include "tests/harness/stop_walk.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vrx::test {
namespace {

// The failures the statements gave, caught instead of failing this test.
template <class Statements>
std::vector<std::string> failures_of(Statements statements) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statements();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

// An operation of `calls` DOS calls, stopped at its n-th.
bool stopped_in(TestMachine& tm, uint64_t n, uint64_t calls) {
    return stopped_at(tm, n, [&] {
        for (uint64_t i = 0; i < calls; ++i) tm->dos.get_break_state();
    });
}

TEST(StopWalk, TakesEveryStopOfAnOperationThatEnds) {
    TestMachine tm;
    const std::optional<uint64_t> calls = calls_to_end(tm, [&] {
        for (int i = 0; i < 12; ++i) tm->dos.get_break_state();
    });
    ASSERT_EQ(calls, 12u);
    std::vector<uint64_t> stops;
    for (StopWalk walk(*calls); walk.next();) {
        stops.push_back(walk.call());
        if (!stopped_in(tm, walk.call(), 12)) walk.ended();
    }
    ASSERT_EQ(stops.size(), 13u);
    EXPECT_EQ(stops.front(), 1u);
    EXPECT_EQ(stops.back(), 13u);  // the first stop past the end finds it ended
}

TEST(StopWalk, FailsAtItsBoundWhenTheOperationNoLongerEnds) {
    TestMachine tm;
    uint64_t stops = 0;
    const std::vector<std::string> failures = failures_of([&] {
        for (StopWalk walk(12); walk.next();) {
            ++stops;
            stopped_in(tm, walk.call(), 1000);  // a mistake made it longer than its full run
        }
    });
    EXPECT_EQ(stops, StopWalk::bound(12));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("past the 12 calls of a full run"), std::string::npos) << failures[0];
    EXPECT_LT(failures[0].size(), 200u);
}

TEST(StopWalk, AFullRunThatDoesNotEndFailsAtTheCeiling) {
    TestMachine tm;
    uint64_t calls_made = 0;
    std::optional<uint64_t> calls;
    const std::vector<std::string> failures = failures_of([&] {
        calls = calls_to_end(tm, [&] {
            for (;;) {
                tm->dos.get_break_state();
                ++calls_made;
            }
        });
    });
    EXPECT_FALSE(calls);
    EXPECT_EQ(calls_made, full_run_ceiling - 1);  // the ceiling's own call is stopped
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("without ending"), std::string::npos) << failures[0];
}

}  // namespace
}  // namespace vrx::test
