// --help and --version on every program, as a user types them: answered on
// standard output within one screen, exit status 0, and before the machine
// starts (a drive map that would stop the machine at once is no matter).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/utilities/run_program.h"

namespace {

using vrx::test::run_program;

struct Program {
    const char* name;
    const char* path;
    const char* help_word;
};

const Program programs[] = {
    {"vrx", VRX_PROGRAM, "--help"},           {"installer", INSTALLER_PROGRAM, "--help"},
    {"wordimp", WORDIMP_PROGRAM, "--help"},   {"wordimpc", WORDIMPC_PROGRAM, "--help"},
    {"tofcconv", TOFCCONV_PROGRAM, "/?"},
};

// The machine refuses this drive map with exit status 2 as it starts.
const std::vector<std::pair<std::string, std::string>> broken_machine = {
    {"VRX_DRIVES", "C=/nonexistent/vrx-about"}, {"VRX_FRONTEND", "headless"}};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AboutProgram, HelpIsOneScreenOfUsageAndTheMachineSettings) {
    for (const Program& p : programs) {
        vrx::test::ProgramRun run = run_program(p.path, {p.help_word}, broken_machine, "");
        EXPECT_EQ(run.status, 0) << p.name << ": " << run.err;
        EXPECT_EQ(run.err, "") << p.name;
        std::vector<std::string> lines = lines_of(run.out);
        ASSERT_FALSE(lines.empty()) << p.name;
        EXPECT_EQ(lines[0].rfind(std::string("Usage: ") + p.name, 0), 0u) << p.name << ": " << lines[0];
        EXPECT_LE(lines.size(), 24u) << p.name << ":\n" << run.out;
        for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << p.name << ": " << line;
        for (const char* word : {"VRX_DRIVES", "VRX_KEYS", "Ctrl-]", p.help_word, "--version"})
            EXPECT_NE(run.out.find(word), std::string::npos) << p.name << " leaves out " << word;
    }
}

TEST(AboutProgram, VersionIsOneLine) {
    for (const Program& p : programs) {
        vrx::test::ProgramRun run = run_program(p.path, {"--version"}, broken_machine, "");
        EXPECT_EQ(run.status, 0) << p.name << ": " << run.err;
        EXPECT_EQ(run.out, std::string(p.name) + " (vrx) " + VRX_VERSION + "\n");
    }
}

TEST(AboutProgram, OtherWordsStillReachTheMachine) {
    // The same broken machine ends each program that did not answer.
    for (const Program& p : programs) {
        std::vector<std::string> words = {std::string(p.help_word) == "/?" ? "--help" : "--helpme"};
        vrx::test::ProgramRun run = run_program(p.path, words, broken_machine, "");
        EXPECT_EQ(run.status, 2) << p.name << " " << words[0] << ": " << run.out << run.err;
    }
}

}  // namespace
