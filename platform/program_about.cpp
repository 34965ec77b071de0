// The answers to --help and --version, shared by every program of the
// system: the machine's part of the help is the same for all that use it.
#include "platform/program_about.h"

#include <string>

#include "platform/program_name.h"

#ifndef VRX_VERSION
#define VRX_VERSION "0"
#endif

namespace vrx::machine {

namespace {

// What every program of the screen shares: the machine's settings (named
// only; the manual page says what each takes) and the terminal's own keys.
constexpr std::string_view screen_machine_help =
    "The machine is set from the environment; nothing needs to be set:\n"
    "  VRX_DRIVES VRX_START_DRIVE VRX_FRONTEND VRX_KEYS VRX_SCREENS\n"
    "  VRX_SCREEN_FORMAT VRX_LPT1..3 VRX_COM1..4 VRX_FAULTS VRX_MEMORY\n"
    "  VRX_BELL VRX_BLINK ESCDELAY\n"
    "In the terminal: Ctrl-] 1..9, 0 types F1..F10 (s, c, a before the digit\n"
    "add Shift, Ctrl, Alt), Ctrl-] d changes diskettes, Ctrl-C is Ctrl-Break,\n"
    "Ctrl-Z suspends.\n";

// A console program has no screen, no keys and no ports of its own: only
// the drives its files are on.
constexpr std::string_view console_machine_help =
    "The machine is set from the environment; nothing needs to be set:\n"
    "  VRX_DRIVES VRX_START_DRIVE VRX_FAULTS\n";

// A program whose words are names asks only with its help word alone.
bool words_are_names(const ProgramAbout& about) { return about.help_word != "--help"; }

}  // namespace

std::string_view vrx_version() { return VRX_VERSION; }

AboutRequest about_request(int argc, char** argv, const ProgramAbout& about) {
    if (words_are_names(about)) {
        if (argc != 2) return {};
        std::string_view word = argv[1];
        if (word == about.help_word) return {AboutKind::help, word};
        if (word == "--version") return {AboutKind::version, word};
        return {};
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (!word.starts_with('-')) continue;
        if (word == "--help" || word == "-h") return {AboutKind::help, word};
        if (word == "--version") return {AboutKind::version, word};
        return {AboutKind::unknown_option, word};
    }
    return {};
}

void print_help(std::FILE* out, const ProgramAbout& about, std::string_view name) {
    auto text = [out](std::string_view s) { std::fwrite(s.data(), 1, s.size(), out); };
    text("Usage: ");
    text(name);
    if (!about.usage.empty()) {
        text(" ");
        text(about.usage);
    }
    text("\n       ");
    text(name);
    text(words_are_names(about) ? " " : " -h | ");
    text(about.help_word);
    text(" | --version\n\n");
    text(about.text);
    text("\n");
    if (about.machine != MachineUse::none)
        text(about.machine == MachineUse::screen ? screen_machine_help : console_machine_help);
    text("See the manual page ");
    text(about.page);
    text("(1).\n");
}

void print_version(std::FILE* out, std::string_view name) {
    std::fprintf(out, "%.*s (vrx) %.*s\n", int(name.size()), name.data(), int(vrx_version().size()),
                 vrx_version().data());
}

void print_unknown_option(std::FILE* out, const ProgramAbout& about, std::string_view name, std::string_view word) {
    std::string line(name);
    line += ": unknown option ";
    line += word;
    line += "; usage: ";
    line += name;
    if (!about.usage.empty()) line += " " + std::string(about.usage);
    line += ", " + std::string(name) + " --help or " + std::string(name) + " --version\n";
    std::fwrite(line.data(), 1, line.size(), out);
}

std::optional<int> answer_about(int argc, char** argv, const ProgramAbout& about) {
    AboutRequest request = about_request(argc, argv, about);
    std::string_view name = command_name(argc > 0 ? argv[0] : about.page);
    switch (request.kind) {
        case AboutKind::none: return std::nullopt;
        case AboutKind::help: print_help(stdout, about, name); break;
        case AboutKind::version: print_version(stdout, name); break;
        case AboutKind::unknown_option:
            print_unknown_option(stderr, about, name, request.word);
            return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vrx::machine
