// Which command lines ask a program about itself, and what it answers: a
// program of options reads every word that begins with "-" as one (help,
// version or unknown); a program of names (tofcconv) asks only with its
// help word or --version alone; every other command line reaches the
// program as it always did.
#include "platform/program_about.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/program_name.h"

namespace vrx::machine {
namespace {

// Runs a table of command lines through about_request and compares the printed help, error lines
// and command names with the text expected. Each row becomes an argv built in memory, and its
// words go into the failure message so that a broken row can be found. The printing tests catch
// what goes to a stream as a string through written(), so they need no real file.
struct Case {
    std::vector<std::string> words;
    std::string_view help_word;
    AboutKind expected;
    std::string_view word = {};  // the unknown option
};

TEST(ProgramAbout, WhatACommandLineAsks) {
    // The earliest option word decides: --bogus before --help gives unknown_option, while =4096 is
    // passed over and the -h after it still gives help.
    const Case cases[] = {
        {{"--help"}, "--help", AboutKind::help},
        {{"-h"}, "--help", AboutKind::help},
        {{"--version"}, "--help", AboutKind::version},
        {{}, "--help", AboutKind::none},
        {{"=4096"}, "--help", AboutKind::none},
        {{"report", "=4096"}, "--help", AboutKind::none},
        {{"=4096", "-h"}, "--help", AboutKind::help},
        {{"--help", "=4096"}, "--help", AboutKind::help},
        {{"--bogus"}, "--help", AboutKind::unknown_option, "--bogus"},
        {{"=4096", "--bogus", "--help"}, "--help", AboutKind::unknown_option, "--bogus"},
        {{"--HELP"}, "--help", AboutKind::unknown_option, "--HELP"},
        {{"-"}, "--help", AboutKind::unknown_option, "-"},
        // A program whose words are names asks with "/?" alone, and a word
        // with a "-" is one of its names.
        {{"/?"}, "/?", AboutKind::help},
        {{"--version"}, "/?", AboutKind::version},
        {{"--help"}, "/?", AboutKind::none},
        {{"-h"}, "/?", AboutKind::none},
        {{"--bogus"}, "/?", AboutKind::none},
        {{"PLAN", "/?"}, "/?", AboutKind::none},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage{"program"};
        storage.insert(storage.end(), c.words.begin(), c.words.end());
        std::vector<char*> argv;
        // The pointers are taken only once storage has all its words. A word added later could
        // move the strings and leave argv pointing at freed memory.
        for (std::string& w : storage) argv.push_back(w.data());
        ProgramAbout about{"program", "", "", c.help_word};
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        AboutRequest request = about_request(int(argv.size()), argv.data(), about);
        EXPECT_EQ(request.kind, c.expected) << "words: " << shown << "help word " << c.help_word;
        // The other kinds have no word to compare, so their rows leave it empty.
        if (c.expected == AboutKind::unknown_option) {
            EXPECT_EQ(request.word, c.word) << "words: " << shown;
        }
    }
}

// What a function writes to a stream, as text.
template <typename Write>
std::string written(Write write) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    write(out);
    // The stream sets text and size on a flush or close, so the close must come before they are
    // read. The buffer then belongs to the caller, which copies it before freeing it.
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

TEST(ProgramAbout, AConsoleProgramsHelpNamesOnlyTheDrives) {
    // Leaves the help word and the machine use at their defaults; the console program below sets
    // both.
    ProgramAbout screen{"vrx-installer", "", "Installs.\n"};
    ProgramAbout console{"vrx-wordimp", "", "Imports.\n", "--help", MachineUse::console};
    std::string screen_help = written([&](std::FILE* out) { print_help(out, screen, "installer"); });
    std::string console_help = written([&](std::FILE* out) { print_help(out, console, "wordimp"); });
    // rfind from position 0 can match only at the very start, so a result of 0 means that the help
    // begins with this text. The usage takes the command as typed, the manual page the name in
    // ProgramAbout.
    EXPECT_EQ(screen_help.rfind("Usage: installer\n       installer -h | --help | --version\n", 0), 0u) << screen_help;
    EXPECT_NE(screen_help.find("See the manual page vrx-installer(1).\n"), std::string::npos) << screen_help;
    EXPECT_EQ(console_help.rfind("Usage: wordimp\n", 0), 0u) << console_help;
    EXPECT_NE(console_help.find("See the manual page vrx-wordimp(1).\n"), std::string::npos) << console_help;
    for (const char* setting : {"VRX_DRIVES", "VRX_START_DRIVE", "VRX_FAULTS"}) {
        EXPECT_NE(screen_help.find(setting), std::string::npos) << setting;
        EXPECT_NE(console_help.find(setting), std::string::npos) << setting;
    }
    // These must appear in the first help and be absent from the second, so a setting that moves
    // between the two groups must change lists here.
    for (const char* other : {"VRX_FRONTEND", "VRX_KEYS", "VRX_SCREENS", "VRX_SCREEN_FORMAT", "VRX_LPT1", "VRX_COM1",
                              "VRX_MEMORY", "VRX_BELL", "VRX_BLINK", "ESCDELAY", "Ctrl-]", "Ctrl-C"}) {
        EXPECT_NE(screen_help.find(other), std::string::npos) << other;
        EXPECT_EQ(console_help.find(other), std::string::npos) << "a console program's help names " << other;
    }
}

TEST(ProgramAbout, AnUnknownOptionIsOneLineThatStartsWithTheName) {
    ProgramAbout vrx{"vrx", "[=N]", ""};
    ProgramAbout installer{"vrx-installer", "", ""};
    // The argument text follows the command in the first usage form only. When it is empty, as for
    // the installer, no space is left before the comma.
    EXPECT_EQ(written([&](std::FILE* out) { print_unknown_option(out, vrx, "vrx", "--bogus"); }),
              "vrx: unknown option --bogus; usage: vrx [=N], vrx --help or vrx --version\n");
    EXPECT_EQ(written([&](std::FILE* out) { print_unknown_option(out, installer, "vrx-installer", "-x"); }),
              "vrx-installer: unknown option -x; usage: vrx-installer, vrx-installer --help or "
              "vrx-installer --version\n");
}

TEST(ProgramName, IsTheLastPartOfTheCommand) {
    // The last slash is at index 16, so the name starts at 17. A command without a slash comes
    // back whole.
    EXPECT_EQ(command_name("/usr/libexec/vrx/vrx"), "vrx");
    EXPECT_EQ(command_name("./build/installer"), "installer");
    EXPECT_EQ(command_name("vrx-wordimp"), "vrx-wordimp");
}

}  // namespace
}  // namespace vrx::machine
