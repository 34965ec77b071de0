// What a program says about itself when asked on its command line: its
// usage (--help or -h) and its version (--version), answered before the
// machine starts, on one screen, with exit status 0; and an unknown option,
// refused with a usage line on standard error and exit status 2.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace vrx::machine {

// What of the machine a program uses, so that its help names only that: a
// program of the screen uses all of it; a console program, of standard
// input and output, only the drives; a host program (vrx-export, which
// reads and writes the host's files) none.
enum class MachineUse { screen, console, none };

struct ProgramAbout {
    std::string_view page;       // its manual page, the installed command's name: "vrx", "vrx-installer" ...
    std::string_view usage;      // the command line, without "Usage: " and the name
    std::string_view text;       // what the program does and what its words mean
    // The word that asks for help. A program whose first word is a DOS name
    // cannot take "--help" or "-h", which are names ("--HELP.PRO"); it asks
    // with "/?", its words are never options, and only the word alone asks.
    std::string_view help_word = "--help";
    MachineUse machine = MachineUse::screen;
};

enum class AboutKind { none, help, version, unknown_option };

struct AboutRequest {
    AboutKind kind = AboutKind::none;
    std::string_view word;  // the unknown option
};

// What the command line asks. A program of options reads each word that
// begins with "-" as one: the first of them asks for help (-h, --help), the
// version (--version) or is unknown; its other words (vrx's "=N") are the
// program's. A program of names asks only with the help word or --version
// alone. Otherwise none: the program reads its command line as it always did.
AboutRequest about_request(int argc, char** argv, const ProgramAbout& about);

// The usage, the text, then what the machine reads from the environment and
// the terminal's own keys, as far as the program uses them: at most 24 lines
// of at most 79 columns. name is the command's name, as the user typed it.
void print_help(std::FILE* out, const ProgramAbout& about, std::string_view name);
// "NAME (vrx) VERSION" on one line.
void print_version(std::FILE* out, std::string_view name);
// "NAME: unknown option WORD; usage: ..." on one line.
void print_unknown_option(std::FILE* out, const ProgramAbout& about, std::string_view name, std::string_view word);

// Answers a request (help and version on standard output with exit status
// 0, an unknown option on standard error with 2); nothing when the command
// line asks nothing.
std::optional<int> answer_about(int argc, char** argv, const ProgramAbout& about);

// The version of this build.
std::string_view vrx_version();

}  // namespace vrx::machine
