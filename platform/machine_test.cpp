// Running a program on a machine built from the environment: the drive
// faults of VRX_FAULTS are in place, a malformed value ends with status 2.
#include "platform/machine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/program_name.h"
#include "platform/terminal/run_on_machine.h"

namespace vrx::machine {
namespace {

struct FaultsVariable {
    explicit FaultsVariable(const char* value) { setenv("VRX_FAULTS", value, 1); }
    ~FaultsVariable() { unsetenv("VRX_FAULTS"); }
};

TEST(RunOnMachine, TheFaultsVariableSetsTheDrivesFaults) {
    FaultsVariable faults("C:not-ready,close-error@2");
    bool ran = false;
    int status = run_on_machine([&](Machine& m) {
        ran = true;
        EXPECT_TRUE(m.dos.faults('C').not_ready);
        EXPECT_TRUE(m.dos.faults('C').close_error);
        EXPECT_EQ(m.dos.faults('C').close_error_at, 2u);
        EXPECT_FALSE(m.dos.faults('C').write_protected);
        return 0;
    }, FrontendKind::console);
    EXPECT_TRUE(ran);
    EXPECT_EQ(status, 0);
}

TEST(RunOnMachine, AMalformedFaultsVariableEndsWithStatusTwoAndOneLine) {
    FaultsVariable faults("C:sometimes");
    bool ran = false;
    testing::internal::CaptureStderr();
    int status = run_on_machine([&](Machine&) { ran = true; return 0; }, FrontendKind::console);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_EQ(status, 2);
    // After the program's name, as every message on standard error.
    EXPECT_EQ(said.rfind(std::string(program_name()) + ": VRX_FAULTS: \"sometimes\" is not a fault", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1);
}

}  // namespace
}  // namespace vrx::machine
