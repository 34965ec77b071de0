// What the terminal can do, read once from terminfo: the strings the screen
// writer sends and the facts it plans with.
#pragma once

#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace vrx::machine {

struct TerminalCaps {
    std::string name;                // the terminal type, as TERM gives it
    int colours = 8;                 // terminfo's colors
    bool direct_colour = false;      // 24-bit colour: exact adapter colours
    bool auto_margins = true;        // am: writing the last column wraps
    bool newline_glitch = true;  // xenl: ...but only at the next character
    bool background_erase = false;  // bce: clearing fills with the background in force
    // Capability strings, empty when the terminal lacks them.
    std::string cup, home, hpa, vpa, cuf, cub, cuu, cud, cuf1, cub1;
    std::string sgr0, bold, blink, rev, smul, setaf, setab;
    std::string smcup, rmcup, civis, cnorm, ss, se, bel, clear;
    std::string rep;  // repeat the character just sent (p1 character, p2 count)
    TerminalFlavour flavour = TerminalFlavour::xterm;

    // A capability with its parameters filled in (terminfo's tparm); empty
    // when the capability is.
    static std::string format(const std::string& capability, int p1, int p2 = 0);
};

// Reads the entry for the terminal type. A type terminfo does not know
// gives nothing and the reason in error. direct_colour_hint: the
// environment says 24-bit colour works (COLORTERM=truecolor or 24bit).
std::optional<TerminalCaps> caps_from_terminfo(const std::string& term, bool direct_colour_hint,
                                               std::string& error);

}  // namespace vrx::machine
