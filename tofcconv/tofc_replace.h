// Putting the new TOFC file under its name so that a program stopped at any
// moment loses nothing: the name holds the whole old file or the whole new
// one, or the next run puts the old one back before it does anything else.
//
// With no old TOFC file the new one is written whole under TOFC.$$$ and
// renamed; the rename is the one moment it takes the name. With an old one,
// its bytes are first copied whole to TOFC.$$$, which is renamed TOFC.$OL
// (the holding copy: that name means "whole"); then the old file is
// rewritten in place, so it keeps its host entry and the spelling the user
// gave it; then the holding copy goes. A stop while the old file is
// rewritten leaves it short, with the holding copy beside it: the next run
// (recover_tofc) copies the holding copy back, without a question, and
// deletes a TOFC.$$$, which is never known to be whole.
#pragma once

#include <string>
#include <string_view>

namespace vrx::machine {
class Machine;
}

namespace vrx::tofcconv {

enum class Replaced {
    yes,           // the name holds the new file
    not_written,   // the new or holding copy could not be written; the old file is as it was
    not_replaced,  // the name holds the old file (or the holding copy does, until the next run)
};

// tofc_path: the TOFC file's DOS name, "C:\SHOW\TOFC".
Replaced replace_tofc(machine::Machine& m, const std::string& tofc_path, std::string_view bytes);

// Puts back what a stopped run left beside the TOFC file; false when a
// holding copy is there and could not be put back (it stays).
bool recover_tofc(machine::Machine& m, const std::string& tofc_path);

}  // namespace vrx::tofcconv
