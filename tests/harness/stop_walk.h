// A walk over the DOS calls of an operation, stopping it at each in turn
// (Dos::halt_at_call), for the tests that nothing is lost wherever a
// program is stopped: killed (a stop), or with the host's power cut, which
// also throws away what the host had not yet written to the disk (a test
// that walks both sees a commit left out). The walk is bounded by the calls of a first full run
// and a margin, so an operation that no longer ends fails at the bound in
// one message, not at the suite's time limit; and it ends at the first stop
// whose checks failed, so a mistake shows one stop's differences, not
// those of every stop after it.
//
//   const std::optional<uint64_t> calls = test::calls_to_end(tm, [&] { save(ctx); });
//   ASSERT_TRUE(calls);
//   for (test::StopWalk walk(*calls, how); walk.next();) {  // how: stop or power_cut
//       SCOPED_TRACE(walk.where());
//       ... a fresh machine with the old file ...
//       if (!test::stopped_at(run.tm, walk.call(), [&] { save(run.ctx); }, walk.how())) {
//           walk.ended();  // the save ran to its end before the call
//           continue;
//       }
//       ... what the stop left ...
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tests/harness/test_machine.h"

namespace vrx::test {

// Runs the operation; true when the machine stopped it at the DOS call it
// was set to stop at (halt_at_call), false when it ended first. A stopped
// program's blocks and handles are cut off, not left over: the test
// machine is told so.
bool stopped(TestMachine& tm, const std::function<void()>& operation);
// The same with the machine set to stop at its n-th DOS call from now.
// When the operation ends first the machine stays armed, for the walk's
// ended_then_cut, which disarms it.
bool stopped_at(TestMachine& tm, uint64_t n, const std::function<void()>& operation,
                machine::Dos::Halt how = machine::Dos::Halt::stop);

// The host's power cut right after the program ended: with the cut armed
// at the first DOS call after the operation's last (the stop at which the
// walk finds the operation ended), that call is made here. True when the
// cut came; the machine is disarmed either way.
bool cut_after_end(machine::Dos& dos);

// Both ways to stop, for the walks that take each in turn, and their names
// ("stop", "power_cut") for the names of the tests.
inline constexpr machine::Dos::Halt both_halts[] = {machine::Dos::Halt::stop, machine::Dos::Halt::power_cut};
std::string halt_name(machine::Dos::Halt how);

// A full run that makes more DOS calls than this does not end.
inline constexpr uint64_t full_run_ceiling = 1'000'000;

// The DOS calls of a whole run of the operation on the test machine; none,
// with a failure, when the run makes full_run_ceiling calls without ending
// (the run is stopped there).
std::optional<uint64_t> calls_to_end(TestMachine& tm, const std::function<void()>& operation);

class StopWalk {
public:
    explicit StopWalk(uint64_t full_run_calls, machine::Dos::Halt how = machine::Dos::Halt::stop);

    // The calls a walk may stop at: a full run's, and a margin for a stopped
    // run that makes a few more (a look at the directory that puts a
    // stopped copy right, a retry).
    static uint64_t bound(uint64_t full_run_calls) { return full_run_calls + full_run_calls / 4 + 8; }

    // On to the next stop: false once the last stop found the operation
    // ended, a stop's checks failed, or the bound is passed (a failure).
    bool next();
    uint64_t call() const { return call_; }
    machine::Dos::Halt how() const { return how_; }
    // The stop at call() found that the operation ran to its end first.
    void ended() { ended_ = true; }
    // The same, and under the power cut the cut comes right after the end
    // (cut_after_end, with the machine still armed from the stop), which
    // throws away what the operation left unwritten:
    // true when the cut came, so the caller checks what it left as at any
    // other stop; false under a stop, where the end itself was checked.
    //
    //   if (!test::stopped(run.tm, operation)) {
    //       if (!walk.ended_then_cut(run.tm->dos)) continue;
    //   }
    bool ended_then_cut(machine::Dos& dos);
    // The operation ran to its end at this stop: what it said it had done
    // must be what is left, however it was stopped after.
    bool after_end() const { return ended_; }
    std::string where() const;  // "stopped at call 7 of 31", "power cut at call 7 of 31"

private:
    uint64_t full_run_calls_;
    machine::Dos::Halt how_;
    uint64_t call_ = 0;
    bool ended_ = false;
    int failures_at_start_;
};

}  // namespace vrx::test
