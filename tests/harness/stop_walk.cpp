// Stopping an operation at a DOS call, and the walk over its calls: its
// bound and its early end.
#include "tests/harness/stop_walk.h"

namespace vrx::test {

namespace {

// The failures the running test has had so far.
int failures_so_far() {
    // Null when no test is running; the count is then 0, so next() sees no new failure.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return 0;
    const ::testing::TestResult* result = test->result();
    int failures = 0;
    // failed() is true for fatal and nonfatal parts alike and adds 1 for each; parts that only
    // report a success or a skip add 0.
    for (int i = 0; i < result->total_part_count(); ++i) failures += result->GetTestPartResult(i).failed();
    return failures;
}

}  // namespace

// Only a MachineHalt is caught, and any other exception goes on to the test. A halt with another
// exit status fails the expectation but still counts as a stop.
bool stopped(TestMachine& tm, const std::function<void()>& operation) {
    try {
        operation();
    } catch (const machine::MachineHalt& halt) {
        EXPECT_EQ(halt.exit_status, machine::Dos::halted_status) << halt.reason;
        tm.program_stopped();
        return true;
    }
    return false;
}

bool stopped_at(TestMachine& tm, uint64_t n, const std::function<void()>& operation, machine::Dos::Halt how) {
    tm->dos.halt_at_call(n, how);
    const bool halted = stopped(tm, operation);
    // An operation that ended first leaves the halt armed, so that the
    // walk can cut the power just after the end against everything
    // written since it was armed (StopWalk::ended_then_cut).
    if (halted) tm->dos.halt_at_call(0);
    return halted;
}

bool cut_after_end(machine::Dos& dos) {
    bool cut = false;
    try {
        // The drive chosen is the one already current, so the call is there to meet the armed cut
        // and asks for no change.
        dos.select_drive(dos.current_drive());
    } catch (const machine::MachineHalt& halt) {
        EXPECT_EQ(halt.exit_status, machine::Dos::halted_status) << halt.reason;
        cut = true;
    }
    dos.halt_at_call(0);
    return cut;
}

std::optional<uint64_t> calls_to_end(TestMachine& tm, const std::function<void()>& operation) {
    machine::Dos& dos = tm->dos;
    // The machine may have made calls before this, so the result is a difference of two counts.
    const uint64_t before = dos.calls_made();
    dos.halt_at_call(full_run_ceiling);
    try {
        operation();
    } catch (const machine::MachineHalt& halt) {
        // Disarmed before the rethrow below, so an exception leaving here does not leave the
        // ceiling armed.
        dos.halt_at_call(0);
        if (halt.exit_status != machine::Dos::halted_status) throw;
        tm.program_stopped();
        ADD_FAILURE() << "the operation made " << full_run_ceiling << " DOS calls without ending";
        return std::nullopt;
    }
    dos.halt_at_call(0);
    return dos.calls_made() - before;
}

std::string halt_name(machine::Dos::Halt how) { return how == machine::Dos::Halt::stop ? "stop" : "power_cut"; }

StopWalk::StopWalk(uint64_t full_run_calls, machine::Dos::Halt how)
    : full_run_calls_(full_run_calls), how_(how), failures_at_start_(failures_so_far()) {}

bool StopWalk::next() {
    if (ended_) return false;
    if (call_ != 0 && failures_so_far() > failures_at_start_) {
        ADD_FAILURE() << "the walk ends at its first stop that failed, " << where();
        return false;
    }
    // For a full run of 12 calls the bound is 12 + 3 + 8 = 23: the walk stops at calls 1 to 23,
    // and the next() after that fails.
    if (call_ == bound(full_run_calls_)) {
        ADD_FAILURE() << "still stopped at call " << call_ << ", past the " << full_run_calls_
                      << " calls of a full run and a margin: the operation no longer ends";
        return false;
    }
    ++call_;
    return true;
}

bool StopWalk::ended_then_cut(machine::Dos& dos) {
    // Set whether or not a cut follows, so the coming next() returns false and the checks after
    // this stop are the walk's last.
    ended();
    if (how_ == machine::Dos::Halt::power_cut) return cut_after_end(dos);
    dos.halt_at_call(0);
    return false;
}

std::string StopWalk::where() const {
    return std::string(how_ == machine::Dos::Halt::stop ? "stopped" : "power cut") + " at call " +
           std::to_string(call_) + " of " + std::to_string(full_run_calls_);
}

}  // namespace vrx::test
