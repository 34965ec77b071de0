// The converter's command line: project, destination and the /A or /O
// option, the initial values of the dialogue's three fields.
#pragma once

#include <string>
#include <string_view>

namespace vrx::tofcconv {

struct ConversionFields {
    std::string project;      // the project file is this name followed by ".pro"
    std::string destination;  // drive or directory of the TOFC file
    std::string mode;         // "A" append or "O" overwrite, or as typed
};

// Parses the command tail, for example " PLAN C:\SHOW /A" gives PLAN,
// C:\SHOW and A. Blanks before the first word are skipped; words are split
// at single blanks ("PLAN  X" gives an empty destination); the mode is the
// character after the first "/" behind the second word. All upper-cased.
ConversionFields parse_command_line(std::string_view tail);

// The command tail as DOS would pass it: the arguments joined by blanks.
std::string command_tail(int argc, char** argv);

std::string upper_case(std::string_view text);

}  // namespace vrx::tofcconv
