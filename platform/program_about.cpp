// The answers to --help and --version, shared by every program of the
// system: the machine's part of the help is the same for all of them.
#include "platform/program_about.h"


#ifndef VRX_VERSION
#define VRX_VERSION "0"
#endif

namespace vrx::machine {

namespace {

// What every program shares: the machine's settings (named only; the manual
// page says what each takes) and the terminal's own keys.
constexpr std::string_view machine_help =
    "The machine is set from the environment; nothing needs to be set:\n"
    "  VRX_DRIVES VRX_START_DRIVE VRX_FRONTEND VRX_KEYS VRX_SCREENS\n"
    "  VRX_SCREEN_FORMAT VRX_LPT1..3 VRX_COM1..4 VRX_FAULTS VRX_MEMORY\n"
    "  VRX_BELL VRX_BLINK ESCDELAY\n"
    "In the terminal: Ctrl-] 1..9, 0 types F1..F10 (s, c, a before the digit\n"
    "add Shift, Ctrl, Alt), Ctrl-] d changes diskettes, Ctrl-C is Ctrl-Break,\n"
    "Ctrl-Z suspends.\n";

}  // namespace

std::string_view vrx_version() { return VRX_VERSION; }

AboutRequest about_request(int argc, char** argv, const ProgramAbout& about) {
    if (argc != 2) return AboutRequest::none;
    std::string_view word = argv[1];
    if (word == about.help_word) return AboutRequest::help;
    if (word == "--version") return AboutRequest::version;
    return AboutRequest::none;
}

void print_help(std::FILE* out, const ProgramAbout& about) {
    auto text = [out](std::string_view s) { std::fwrite(s.data(), 1, s.size(), out); };
    text("Usage: ");
    text(about.name);
    if (!about.usage.empty()) {
        text(" ");
        text(about.usage);
    }
    text("\n       ");
    text(about.name);
    text(" ");
    text(about.help_word);
    text(" | --version\n\n");
    text(about.text);
    text("\n");
    text(machine_help);
    text("See the manual page ");
    text(about.name);
    text("(1).\n");
}

void print_version(std::FILE* out, const ProgramAbout& about) {
    std::fprintf(out, "%.*s (vrx) %.*s\n", int(about.name.size()), about.name.data(), int(vrx_version().size()),
                 vrx_version().data());
}

std::optional<int> answer_about(int argc, char** argv, const ProgramAbout& about) {
    switch (about_request(argc, argv, about)) {
        case AboutRequest::none: return std::nullopt;
        case AboutRequest::help: print_help(stdout, about); break;
        case AboutRequest::version: print_version(stdout, about); break;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vrx::machine
