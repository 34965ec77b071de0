// --help and --version on every program, as a user types them: answered on
// standard output within one screen, exit status 0, and before the machine
// starts (a drive map that would stop the machine at once is no matter);
// an unknown option refused with one line on standard error and exit
// status 2, before the machine starts too; and every message on standard
// error begins with the program's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/utilities/run_program.h"

namespace {

using vrx::test::run_program;

struct Program {
    const char* name;  // the build's name, which the program goes by when started so
    const char* path;
    const char* help_word;
    const char* page;  // its manual page, named as the installed command
    bool console;      // a program of standard input and output, with no screen
};

const Program programs[] = {
    {"vrx", VRX_PROGRAM, "--help", "vrx", false},
    {"installer", INSTALLER_PROGRAM, "--help", "vrx-installer", false},
    {"wordimp", WORDIMP_PROGRAM, "--help", "vrx-wordimp", true},
    {"wordimpc", WORDIMPC_PROGRAM, "--help", "vrx-wordimpc", true},
    {"graphimp", GRAPHIMP_PROGRAM, "--help", "vrx-graphimp", true},
    {"tofcconv", TOFCCONV_PROGRAM, "/?", "vrx-tofcconv", false},
};

bool takes_options(const Program& p) { return std::string(p.help_word) == "--help"; }

// The machine refuses this drive map with exit status 2 as it starts.
const std::vector<std::pair<std::string, std::string>> broken_machine = {
    {"VRX_DRIVES", "C=/nonexistent/vrx-about"}, {"VRX_FRONTEND", "headless"}};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AboutProgram, HelpIsOneScreenOfUsageAndTheMachineSettingsItUses) {
    for (const Program& p : programs) {
        std::vector<std::string> words{p.help_word};
        if (takes_options(p)) words.push_back("-h");
        for (const std::string& word : words) {
            vrx::test::ProgramRun run = run_program(p.path, {word}, broken_machine, "");
            EXPECT_EQ(run.status, 0) << p.name << " " << word << ": " << run.err;
            EXPECT_EQ(run.err, "") << p.name;
            std::vector<std::string> lines = lines_of(run.out);
            ASSERT_FALSE(lines.empty()) << p.name;
            EXPECT_EQ(lines[0].rfind(std::string("Usage: ") + p.name, 0), 0u) << p.name << ": " << lines[0];
            EXPECT_LE(lines.size(), 24u) << p.name << ":\n" << run.out;
            for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << p.name << ": " << line;
            for (const char* word : {"VRX_DRIVES", p.help_word, "--version"})
                EXPECT_NE(run.out.find(word), std::string::npos) << p.name << " leaves out " << word;
            // A console program has no screen, keys or ports to be set.
            for (const char* word : {"VRX_KEYS", "VRX_SCREENS", "VRX_LPT1", "VRX_BELL", "Ctrl-]"})
                EXPECT_EQ(run.out.find(word) == std::string::npos, p.console) << p.name << " and " << word;
            EXPECT_NE(run.out.find(std::string("See the manual page ") + p.page + "(1)."), std::string::npos)
                << p.name << ":\n" << run.out;
        }
    }
}

TEST(AboutProgram, VersionIsOneLine) {
    for (const Program& p : programs) {
        vrx::test::ProgramRun run = run_program(p.path, {"--version"}, broken_machine, "");
        EXPECT_EQ(run.status, 0) << p.name << ": " << run.err;
        EXPECT_EQ(run.out, std::string(p.name) + " (vrx) " + VRX_VERSION + "\n");
    }
}

TEST(AboutProgram, AnUnknownOptionIsAUsageErrorBeforeTheMachineStarts) {
    for (const Program& p : programs) {
        if (!takes_options(p)) continue;
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"--bogus"}, {"=4096", "-x"}, {"--helpme", "--help"}}) {
            vrx::test::ProgramRun run = run_program(p.path, words, broken_machine, "");
            const std::string name = p.name;
            EXPECT_EQ(run.status, 2) << name << " " << words[0] << ": " << run.err;
            EXPECT_EQ(run.out, "") << name;
            // One line, the machine's own refusal nowhere.
            EXPECT_EQ(lines_of(run.err).size(), 1u) << name << ": " << run.err;
            const std::string option = words[0] == "=4096" ? words[1] : words[0];
            EXPECT_EQ(run.err.rfind(name + ": unknown option " + option + "; usage: " + name, 0), 0u)
                << name << ": " << run.err;
        }
    }
}

TEST(AboutProgram, OtherWordsStillReachTheMachine) {
    // The same broken machine ends each program that did not answer, and
    // says so after the program's name.
    for (const Program& p : programs) {
        const std::vector<std::string> words =
            takes_options(p) ? std::vector<std::string>{"report", "=4096"} : std::vector<std::string>{"--help"};
        for (const std::string& word : words) {
            vrx::test::ProgramRun run = run_program(p.path, {word}, broken_machine, "");
            EXPECT_EQ(run.status, 2) << p.name << " " << word << ": " << run.out << run.err;
            EXPECT_EQ(run.err, std::string(p.name) + ": VRX_DRIVES: C: /nonexistent/vrx-about is not a directory\n")
                << p.name << " " << word;
        }
    }
}

// Started by another name (as the package installs them, vrx-installer and
// so on), a program goes by that name in its help, its version and every
// message.
TEST(AboutProgram, AProgramGoesByTheNameItWasStartedBy) {
    vrx::test::TempDir dir("about-names");
    for (const Program& p : programs) {
        const std::string name = std::string("vrx-") + p.name;
        const std::filesystem::path command = dir.path() / name;
        std::filesystem::create_symlink(p.path, command);
        vrx::test::ProgramRun version = run_program(command.string(), {"--version"}, broken_machine, "");
        EXPECT_EQ(version.out, name + " (vrx) " + VRX_VERSION + "\n");
        vrx::test::ProgramRun help = run_program(command.string(), {p.help_word}, broken_machine, "");
        EXPECT_EQ(help.out.rfind("Usage: " + name, 0), 0u) << help.out;
        vrx::test::ProgramRun refused = run_program(command.string(), {}, broken_machine, "");
        EXPECT_EQ(refused.err.rfind(name + ": VRX_DRIVES: ", 0), 0u) << refused.err;
    }
}

}  // namespace
