// What a program says about itself when asked on its command line: its
// usage (--help) and its version (--version), answered before the machine
// starts, on one screen, with exit status 0.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace vrx::machine {

struct ProgramAbout {
    std::string_view name;       // "vrx", "installer" ...
    std::string_view usage;      // the command line, without "Usage: " and the name
    std::string_view text;       // what the program does and what its words mean
    // The word that asks for help. A program whose first word is a DOS name
    // cannot take "--help", which is one ("--HELP.PRO"); it asks with "/?".
    std::string_view help_word = "--help";
};

enum class AboutRequest { none, help, version };

// Help or version when the command line is that one word, else none (the
// program reads its command line as it always did).
AboutRequest about_request(int argc, char** argv, const ProgramAbout& about);

// The usage, the text, then what the machine reads from the environment and
// the terminal's own keys: at most 24 lines of at most 79 columns.
void print_help(std::FILE* out, const ProgramAbout& about);
// "NAME (vrx) VERSION" on one line.
void print_version(std::FILE* out, const ProgramAbout& about);

// Answers a request on standard output and gives the exit status 0; nothing
// when the command line asks nothing.
std::optional<int> answer_about(int argc, char** argv, const ProgramAbout& about);

// The version of this build.
std::string_view vrx_version();

}  // namespace vrx::machine
