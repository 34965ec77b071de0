// A Setup save stopped at each of its DOS calls in turn (the program
// killed, or the power cut), and the next start on the disk it left:
// setup.$ is read whole, old or new, without a question, and the Setup
// save after that leaves nothing beside it.
#include <optional>

#include <gtest/gtest.h>

#include "lib/forms/setup_save_test_support.h"

namespace vrx {
namespace {

using test::SetupWorld;

std::vector<std::string> lines_of(const std::string& text) { return test::setup_file_lines(text); }

class SetupSaveStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, SetupSaveStopped, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

TEST_P(SetupSaveStopped, EveryStopLeavesAWholeSetupForTheNextStart) {
    const std::string old = test::setup_lines(100);
    std::string now = "setup.$\r\n";
    for (int i = 1; i < 100; ++i) now += (i == 9 ? std::string("c:\\graphs") : "v" + std::to_string(i)) + "\r\n";
    auto prepare = [&](SetupWorld& w) {
        test::write_test_ovsystem(w.tm, true);
        w.tm.write_host_file("C", "setup.$", old);
        w.typing = "c:\\graphs<F10>";
    };

    // The ceiling is itself a stop, so a save that never ends fails the test instead of hanging
    // it.
    SetupWorld whole(test::full_run_ceiling);
    prepare(whole);
    ASSERT_FALSE(test::stopped(whole.tm, [&] { setup_choice(whole.ctx); }))
        << "the save made " << test::full_run_ceiling << " DOS calls without ending";
    // Counting starts where the keys are typed, as the stops do, so calls made while the form was
    // opening are not walked.
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;
    ASSERT_EQ(whole.tm.read_host_file("C", "setup.$"), now);
    ASSERT_EQ(whole.given, lines_of(now)) << "the step ran on the saved lines";
    for (test::StopWalk walk(calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        SetupWorld run(walk.call(), walk.how());
        prepare(run);
        if (!test::stopped(run.tm, [&] { setup_choice(run.ctx); })) {
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        const test::DriveFiles left = test::drive_files(run.tm);
        // This is taken before the next start, which may itself put setup.$ back in place.
        const std::optional<std::string> named =
            left.count("setup.$") ? std::optional(left.at("setup.$")) : std::nullopt;

        SetupWorld next;
        test::put_drive_files(next.tm, left);
        ASSERT_EQ(startup_read(next.ctx), 0) << "the system starts";
        // The message is built only when the check fails, so front() never meets an empty list.
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        const bool got_new = next.given == lines_of(now);
        EXPECT_TRUE(got_new || next.given == lines_of(old));
        if (walk.after_end()) { EXPECT_TRUE(got_new) << "a save that ended is kept"; }
        // A missing or partly written setup.$ equals neither text; for it, either whole version
        // may come back.
        if (named == old || named == now) {
            EXPECT_EQ(got_new, named == now) << "a whole file stays";
        }
        EXPECT_EQ(next.tm.read_host_file("C", "setup.$"), got_new ? now : old);

        // This machine was made with stop_at 0, so the second save runs to its end.
        next.typing = "d:\\x<F10>";
        setup_choice(next.ctx);
        test::DriveFiles after = test::drive_files(next.tm);
        EXPECT_EQ(after.size(), 2u) << "ovsystem and setup.$, nothing else";
        EXPECT_EQ(lines_of(after["setup.$"]).at(9), "d:\\x");
    }
}

}  // namespace
}  // namespace vrx
