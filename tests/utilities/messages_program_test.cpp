// Every message a program writes on standard error begins with its name,
// whoever writes it: the program, the machine's settings, the front-ends,
// the key script that ran out. Only a screen dump, which follows the line
// that announces it, is the screen's own text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/utilities/run_program.h"

namespace {

using vrx::test::run_program;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct MessageCase {
    const char* what;
    const char* name;
    std::string program;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> environment;
    int status;
    std::string first_line;  // the message, after "NAME: "
};

TEST(ProgramMessages, EachBeginsWithTheProgramsName) {
    vrx::test::TempDir dir("messages");
    vrx::test::write_host_file(dir.path() / "empty.keys", "");
    vrx::test::write_host_file(dir.path() / "bad.keys", "<nokey>");
    vrx::test::write_host_file(dir.path() / "esc.keys", "<wait><Esc>");
    const std::string drives = "C=" + dir.str();
    const MessageCase cases[] = {
        {"a bad stack size", "vrx", VRX_PROGRAM, {"=12k"}, {{"VRX_DRIVES", drives}}, 1, "Invalid stack size"},
        {"a bad drive map", "installer", INSTALLER_PROGRAM, {}, {{"VRX_DRIVES", "C"}}, 2,
         "VRX_DRIVES: \"C\" is not LETTER=DIRECTORY"},
        {"a bad fault", "tofcconv", TOFCCONV_PROGRAM, {}, {{"VRX_DRIVES", drives}, {"VRX_FAULTS", "C:melted"}}, 2,
         "VRX_FAULTS: \"melted\" is not a fault"},
        {"a bad port", "wordimp", WORDIMP_PROGRAM, {}, {{"VRX_DRIVES", drives}, {"VRX_LPT1", "nowhere"}}, 2,
         "VRX_LPT1: unknown port target \"nowhere\""},
        {"a key script that does not read", "installer", INSTALLER_PROGRAM, {},
         {{"VRX_DRIVES", drives}, {"VRX_KEYS", dir.str() + "/bad.keys"}}, 2, dir.str() + "/bad.keys: line 1"},
        {"a key script that ran out", "vrx", VRX_PROGRAM, {},
         {{"VRX_DRIVES", drives}, {"VRX_KEYS", dir.str() + "/empty.keys"}}, 3,
         "the screen when the key script ran out:"},
        {"a start that failed", "vrx", VRX_PROGRAM, {}, {{"VRX_DRIVES", drives}, {"VRX_KEYS", dir.str() + "/esc.keys"}}, 1,
         "File not found: ovsystem"},
        // No terminal to open: setsid leaves the program without one.
        {"no terminal", "vrx", "/usr/bin/setsid", {"--wait", VRX_PROGRAM},
         {{"VRX_DRIVES", drives}, {"VRX_FRONTEND", "terminal"}, {"TERM", "xterm"}}, 2,
         "cannot open the terminal /dev/tty"},
        {"input that ends", "wordimpc", WORDIMPC_PROGRAM, {}, {{"VRX_DRIVES", drives}}, 1,
         "input ended before all questions were answered"},
        {"input that ends", "graphimp", GRAPHIMP_PROGRAM, {}, {{"VRX_DRIVES", drives}}, 1,
         "input ended before all questions were answered"},
    };
    for (const MessageCase& c : cases) {
        vrx::test::ProgramRun run = run_program(c.program, c.words, c.environment, "", std::chrono::seconds(60));
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        std::vector<std::string> lines = lines_of(run.err);
        ASSERT_FALSE(lines.empty()) << c.what;
        const std::string prefix = std::string(c.name) + ": ";
        EXPECT_EQ(lines.front().rfind(prefix + c.first_line, 0), 0u) << c.what << ": " << run.err;
        // The screen's rows, if any, come between the announcement and
        // the machine's last word, which names the program again.
        EXPECT_EQ(lines.back().rfind(prefix, 0), 0u) << c.what << ": " << run.err;
    }
}

}  // namespace

namespace {

// Installed as vrx-wordimp, the import program's own messages go by that
// name as well as the machine's.
TEST(ProgramMessages, TheImportProgramsOwnMessagesGoByTheNameItWasStartedBy) {
    vrx::test::TempDir dir("messages-name");
    const std::filesystem::path command = dir.path() / "vrx-wordimp";
    std::filesystem::create_symlink(WORDIMP_PROGRAM, command);
    vrx::test::ProgramRun run =
        run_program(command.string(), {}, {{"VRX_DRIVES", "C=" + dir.str()}}, "NONE.TXT\n\n\nS\n\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vrx-wordimp: can't open input file NONE.TXT\n");
}

}  // namespace
