// Putting the new TOFC file under its name so that a program stopped at any
// moment loses nothing: it is saved as the system saves its files
// (platform/dos/whole_save.h). The new file is written whole under TOFC.%
// and committed, a note of the two names and their sizes is left beside
// them, the old one moves to TOFC.! and the new one takes the name, so the
// name holds the whole old file or the whole new one, or, for the moment
// between the two renames, the next run (or a look at the folder in the
// system) gives the whole new file the name, as the note tells. The name
// keeps the host spelling the user gave it ("Tofc"), except after a run
// stopped between the renames: the next run spells it as DOS writes names.
// No backup is kept: the old records are in the new file when appending,
// and overwriting is what was asked for.
#pragma once

#include <string>
#include <string_view>

namespace vrx::machine {
class Machine;
}

namespace vrx::tofcconv {

enum class Replaced {
    yes,           // the name holds the new file
    not_created,   // the new file could not be created (or TOFC is read-only); nothing changed
    not_written,   // the new file could not be written whole; the old file is as it was
    not_replaced,  // the new file could not take the name, which holds the old file again
};

// tofc_path: the TOFC file's DOS name, "C:\SHOW\TOFC".
Replaced replace_tofc(machine::Machine& m, const std::string& tofc_path, std::string_view bytes);

// Finishes what a stopped run left beside the TOFC file, as the note in
// its folder tells, before the old records are read. false when the
// stopped run's files could not be told or moved now; they stay. A TOFC.$OL
// that an earlier version left (it rewrote TOFC in place after copying it
// there) carries nothing that proves it is that run's, and is left as it
// is, in sight beside TOFC.
bool recover_tofc(machine::Machine& m, const std::string& tofc_path);

}  // namespace vrx::tofcconv
