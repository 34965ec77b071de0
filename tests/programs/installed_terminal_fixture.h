// The whole-program tests of a program in a pseudo-terminal: a system
// installed as the run command installs it, in a folder of the test's own
// that goes at its end, and the way out of a program's menu. Header only.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_system.h"

namespace vrx::test {

class InstalledInATerminal : public ::testing::Test {
protected:
    // The folder is /tmp/vrx-NAME-XXXXXX.
    explicit InstalledInATerminal(const std::string& name) {
        std::string pattern = "/tmp/vrx-" + name + "-XXXXXX";
        dir_ = mkdtemp(pattern.data());
        std::string errors;
        EXPECT_TRUE(install_system(dir_, &errors)) << errors;
    }
    ~InstalledInATerminal() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path data() const { return dir_ / "data"; }

    // From a program's menu: Esc to the Programs menu, the quit, and the end.
    static void quit_from_program(PtyProgram& vrx) {
        vrx.send("\x1b");
        ASSERT_TRUE(vrx.wait_for_row(24, "Programs:")) << vrx.screen();
        vrx.send("\x1b");
        ASSERT_TRUE(vrx.wait_for_row(23, "Do you wish to quit?")) << vrx.screen();
        vrx.send("y");
        ASSERT_EQ(vrx.wait_exit(), 0);
    }

    std::filesystem::path dir_;
};

}  // namespace vrx::test
