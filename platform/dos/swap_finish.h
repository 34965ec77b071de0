// The note of a swap on the disk, and finishing a swap that was stopped, by
// DOS calls alone: the shell's copies and saves (lib/files/copy_swap.h)
// and the programs that save without the library (whole_save.h) leave and
// follow the same notes. The note's text is swap_note.h's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/swap_note.h"

namespace vrx::machine {

class Machine;

// What a name holds: no file, a file of its size, or nothing DOS could
// tell (a drive fault, no memory for the search). Found by a search into a
// record of its own: no handle is opened (a stop leaves none behind) and
// the caller's own search goes on undisturbed. A directory of the name is
// not found, and so is never renamed or deleted.
struct FoundFile {
    bool known = true;
    std::optional<uint32_t> size;
};
FoundFile find_file(Machine& m, const std::string& path);

// Writes the note into the folder ("a:\", "c:\data\", "" for the current
// one), committed when `durable`. False, and nothing left, when it cannot
// be, or when the folder already holds a note: one that is not the
// system's own is never written over.
bool write_swap_note(Machine& m, std::string_view directory, const SwapNote& note, bool durable);

enum class SwapFinish : uint8_t {
    done,     // no swap was stopped, or the stopped one is finished; no note is left
    later,    // the files could not be told or moved now; the note stays
    foreign,  // a note that is not the system's own, or files it does not tell of; all left as they are
};

// With a note in the directory, the swap it tells of is finished, one step
// at a time, only while the files are where the note says and as large as
// it says:
//   name empty, the old file whole under its side name, the new one whole
//     under its own or gone: the new file takes the name (or else the old
//     one goes back), beside an entry DOS cannot see under the name in
//     another case, as the swap would have (Dos::rename_back);
//   the new file named, the old one under its side name: a copy's old file
//     goes (a save's holding file is left for the save's own last step);
//   the old file named (or, for a new name, nothing), the new one at most
//     its size under its side name: a copy's side file goes (its source is
//     whole; a save's temporary file is emptied by the next save);
//   no side file left: the note goes.
// An empty note, which is what a stop at its writing leaves, names nothing
// and goes. Without a note it costs one DOS call.
SwapFinish finish_swap(Machine& m, std::string_view directory);

}  // namespace vrx::machine
