// Halting the program at its N-th DOS call, as when it is killed: a save
// stopped at every call leaves on disk exactly what the calls before it
// did (a file written in one write, as here, has nothing gathered to lose).
#include <gtest/gtest.h>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

// The steps of a save: create the temporary file, write, close, rename.
void save(Machine& m) {
    DosResult<uint16_t> h = m.dos.create("plan.%pa", 0);
    ASSERT_TRUE(h.ok());
    std::array<uint8_t, 3> bytes{'n', 'e', 'w'};
    ASSERT_TRUE(m.dos.write(h.value, bytes).ok());
    ASSERT_TRUE(m.dos.close(h.value).ok());
    ASSERT_TRUE(m.dos.rename("plan.%pa", "plan.pal").ok());
}

TEST(DosHalt, ASaveHaltedAtEachCallLeavesWhatTheCallsBeforeItDid) {
    using File = std::optional<std::string>;
    struct Case { uint64_t call; File temporary, saved; } cases[] = {
        {1, std::nullopt, std::nullopt},  // the create itself did nothing
        {2, "", std::nullopt},
        {3, "new", std::nullopt},
        {4, "new", std::nullopt},        // closed, not yet renamed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("halt at call " + std::to_string(c.call));
        test::TestMachine tm;
        uint64_t before = tm->dos.calls_made();
        tm->dos.halt_at_call(c.call);
        try {
            save(tm.machine());
            ADD_FAILURE() << "the save was not halted";
        } catch (const MachineHalt& halt) {
            EXPECT_EQ(halt.exit_status, Dos::halted_status);
            tm.program_stopped();
        }
        EXPECT_EQ(tm->dos.calls_made() - before, c.call);
        EXPECT_EQ(tm.read_host_file("C", "plan.%pa"), c.temporary);
        EXPECT_EQ(tm.read_host_file("C", "plan.pal"), c.saved);
    }
}

TEST(DosHalt, UnarmedOrDisarmedTheSaveRunsToTheEnd) {
    test::TestMachine tm;
    uint64_t before = tm->dos.calls_made();
    tm->dos.halt_at_call(2);
    tm->dos.halt_at_call(0);
    save(tm.machine());
    EXPECT_EQ(tm->dos.calls_made() - before, 4u);
    EXPECT_EQ(tm.read_host_file("C", "plan.pal"), "new");
    EXPECT_FALSE(tm.read_host_file("C", "plan.%pa"));
    // Armed again, counting starts from now.
    tm->dos.halt_at_call(1);
    EXPECT_THROW(tm->dos.get_time(), MachineHalt);
    EXPECT_NO_THROW(tm->dos.get_time());  // a halt happens once
}

}  // namespace
}  // namespace vrx::machine
