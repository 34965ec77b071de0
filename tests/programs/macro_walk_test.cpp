// A first macro as a new user makes it, in a terminal: a macro file
// created and a macro defined in the editor, the file activated and the
// macro played, another macro recorded, and both played again after the
// system is started anew.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// What an xterm sends for the keys used here.
constexpr std::string_view f2 = "\x1bOQ", f3 = "\x1bOR", f4 = "\x1bOS", f10 = "\x1b[21~";
constexpr std::string_view alt_f10 = "\x1b[21;3~", ctrl_f10 = "\x1b[21;5~";
constexpr std::string_view esc = "\x1b";

class MacroWalk : public ::testing::Test {
protected:
    MacroWalk() {
        char pattern[] = "/tmp/vrx-macro-walk-XXXXXX";
        dir_ = mkdtemp(pattern);
        // The installed system, as the run command installs it.
        std::string errors;
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~MacroWalk() override { fs::remove_all(dir_); }

    std::string vrx() const { return (build_dir() / "vrx").string(); }

    // From the Programs menu to the Macros menu.
    static void open_macros_menu(vrx::test::PtyProgram& p) {
        ASSERT_TRUE(p.wait_for_row(24, "Programs:")) << p.screen();
        p.send("\r");  // System is the highlighted program
        ASSERT_TRUE(p.wait_for_row(24, "System:")) << p.screen();
        p.send("u");
        ASSERT_TRUE(p.wait_for_row(24, "Utilities:")) << p.screen();
        p.send("m");
        ASSERT_TRUE(p.wait_for_row(24, "Macros:  Activate  Create")) << p.screen();
    }
    static void activate(vrx::test::PtyProgram& p, const std::string& name) {
        p.send("a");
        ASSERT_TRUE(p.wait_for_row(23, "Enter macro file name -")) << p.screen();
        p.send(name + "\r");
        ASSERT_TRUE(p.wait_for_row(25, "Macro: " + name)) << p.screen();
    }
    // The Create prompt, the keys pressed there, what it then shows, and
    // ESC back to the menu.
    static void at_name_prompt(vrx::test::PtyProgram& p, std::string_view keys, const std::string& shown) {
        ASSERT_TRUE(p.wait_for_row(24, "Macros:")) << p.screen();
        p.send(keys);
        ASSERT_TRUE(p.wait_for_row(23, "Enter macro file name - " + shown)) << p.screen();
        p.send(esc);
        ASSERT_TRUE(p.wait_until([&] { return p.row(23).find("Enter macro") == std::string::npos; })) << p.screen();
    }
    static void quit(vrx::test::PtyProgram& p) {
        for (const char* menu : {"Utilities:", "System:", "Programs:"}) {
            p.send(esc);
            ASSERT_TRUE(p.wait_for_row(24, menu)) << p.screen();
        }
        p.send(esc);
        ASSERT_TRUE(p.wait_for("Do you wish to quit?")) << p.screen();
        p.send("y");
        EXPECT_EQ(p.wait_exit(), 0);
    }

    fs::path dir_;
};

TEST_F(MacroWalk, CreateDefinePlayRecordAndPlayAgainAfterARestart) {
    {
        vrx::test::PtyProgram p(vrx(), dir_.string());
        ASSERT_TRUE(p.started());
        open_macros_menu(p);
        ASSERT_TRUE(p.wait_for_row(25, "Macro: (none)")) << p.screen();

        // Create work, F3, F2, "hello", Alt-F10, F10.
        p.send("c");
        ASSERT_TRUE(p.wait_for_row(23, "Enter macro file name -")) << p.screen();
        p.send("work\r");
        ASSERT_TRUE(p.wait_for("Do you wish to use a template?")) << p.screen();
        p.send("n");
        ASSERT_TRUE(p.wait_for_row(24, "F3=Define F4=Remove")) << p.screen();
        p.send(f3);
        ASSERT_TRUE(p.wait_for_row(23, "Enter key to define macro for -")) << p.screen();
        p.send(f2);
        ASSERT_TRUE(p.wait_for_row(24, "Shift F10 - Backspace    Alt F10 - Finish")) << p.screen();
        p.send("hello");
        ASSERT_TRUE(p.wait_for_row(23, "Enter macro for F2 - hello")) << p.screen();
        p.send(alt_f10);
        ASSERT_TRUE(p.wait_for_row(4, "F2    \xE2\x94\x82 hello")) << p.screen();
        p.send(f10);
        ASSERT_TRUE(p.wait_for_row(24, "Macros:")) << p.screen();

        // Activated, F2 types its keys at a prompt.
        activate(p, "work");
        at_name_prompt(p, std::string("c") + std::string(f2), "hello");

        // Ctrl-F10, F4, keys typed as usual, Alt-F10.
        p.send(ctrl_f10);
        ASSERT_TRUE(p.wait_for_row(25, "Enter key to define macro for -")) << p.screen();
        p.send(f4);
        ASSERT_TRUE(p.wait_for_row(25, "AUTOMACRO")) << p.screen();
        p.send("c");
        ASSERT_TRUE(p.wait_for_row(23, "Enter macro file name -")) << p.screen();
        p.send("abc");
        ASSERT_TRUE(p.wait_for_row(23, "Enter macro file name - abc")) << p.screen();
        p.send(alt_f10);
        ASSERT_TRUE(p.wait_until([&] { return p.row(25).find("AUTOMACRO") == std::string::npos; })) << p.screen();
        p.send(esc);
        ASSERT_TRUE(p.wait_until([&] { return p.row(23).find("Enter macro") == std::string::npos; })) << p.screen();
        quit(p);
    }
    {
        vrx::test::PtyProgram p(vrx(), dir_.string());
        open_macros_menu(p);
        activate(p, "work");
        at_name_prompt(p, f4, "abc");  // F4 plays c (Create) and abc
        at_name_prompt(p, std::string("c") + std::string(f2), "hello");
        quit(p);
    }
}

}  // namespace
