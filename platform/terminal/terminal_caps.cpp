// Reading the terminal's capabilities from terminfo (libtinfo).
#include "platform/terminal/terminal_caps.h"

#include <curses.h>
#include <term.h>

namespace vrx::machine {

namespace {

// tigetstr fails in two ways: null for a capability the entry lacks and (char*)-1 for a name that
// is not a string capability. Both become an empty string, so callers need to test only for empty.
// setupterm must have succeeded first.
std::string string_cap(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

// tigetflag gives -1 for a name that is not a boolean capability, so a plain test for non-zero
// would take that as true.
bool flag_cap(const char* name) { return tigetflag(name) > 0; }

// The prefix test takes in names such as rxvt-unicode-256color, while linux must match whole or be
// followed by a dash. Any other name counts as xterm.
TerminalFlavour flavour_of(const std::string& term) {
    if (term.rfind("rxvt", 0) == 0) return TerminalFlavour::rxvt;
    if (term == "linux" || term.rfind("linux-", 0) == 0) return TerminalFlavour::linux_console;
    return TerminalFlavour::xterm;
}

}  // namespace

// tiparm returns a buffer that its next call may overwrite, hence the copy into a string. A
// capability with one parameter ignores p2.
std::string TerminalCaps::format(const std::string& capability, int p1, int p2) {
    if (capability.empty()) return {};
    const char* s = tiparm(capability.c_str(), p1, p2);
    return s ? std::string(s) : std::string();
}

std::optional<TerminalCaps> caps_from_terminfo(const std::string& term, bool direct_colour_hint,
                                               std::string& error) {
    int status = 0;
    if (term.empty()) {
        error = "TERM is not set";
        return std::nullopt;
    }
    // With a status pointer given, setupterm returns an error; with null it would print a message
    // and end the program.
    if (setupterm(term.c_str(), -1, &status) != OK) {
        error = "terminal type '" + term + "' is not in the terminfo database";
        return std::nullopt;
    }
    TerminalCaps caps;
    caps.name = term;
    // tigetnum reports a missing number as a negative value, which becomes 0 colours here.
    caps.colours = tigetnum("colors") > 0 ? tigetnum("colors") : 0;
    caps.direct_colour = direct_colour_hint || flag_cap("RGB") || flag_cap("Tc") ||
                         caps.colours >= (1 << 24);
    caps.auto_margins = flag_cap("am");
    caps.newline_glitch = flag_cap("xenl");
    caps.background_erase = flag_cap("bce");
    caps.cup = string_cap("cup");
    caps.home = string_cap("home");
    caps.hpa = string_cap("hpa");
    caps.vpa = string_cap("vpa");
    caps.cuf = string_cap("cuf");
    caps.cub = string_cap("cub");
    caps.cuu = string_cap("cuu");
    caps.cud = string_cap("cud");
    caps.cuf1 = string_cap("cuf1");
    caps.cub1 = string_cap("cub1");
    caps.sgr0 = string_cap("sgr0");
    caps.bold = string_cap("bold");
    caps.blink = string_cap("blink");
    caps.rev = string_cap("rev");
    caps.smul = string_cap("smul");
    caps.setaf = string_cap("setaf");
    caps.setab = string_cap("setab");
    caps.smcup = string_cap("smcup");
    caps.rmcup = string_cap("rmcup");
    caps.civis = string_cap("civis");
    caps.cnorm = string_cap("cnorm");
    caps.ss = string_cap("Ss");
    caps.se = string_cap("Se");
    caps.bel = string_cap("bel");
    caps.clear = string_cap("clear");
    caps.rep = string_cap("rep");
    caps.flavour = flavour_of(term);
    // Cursor positioning is the one capability that must exist; any other missing string just
    // stays empty in the result.
    if (caps.cup.empty()) {
        error = "terminal type '" + term + "' cannot move the cursor";
        return std::nullopt;
    }
    return caps;
}

}  // namespace vrx::machine
