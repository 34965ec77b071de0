// The note a copy or a save leaves in the destination's folder while it
// works, so that one stopped at any moment (the program killed, the
// machine halted) is put right the next time that folder is listed or
// copied into, or the file is opened: the name then holds the old file or
// the new one, whole, and a copy's side files are gone.
//
// The note, COPYSWAP.$$$ (its lines in swap_note.h), names the
// destination, the old file's side name and the new file's, with their
// sizes. A copy writes it before its side file is made, and drops it once
// the side file has taken the name or gone and, over an old file, once
// the old file's side name is gone; only a copy that replaces a file
// commits it, and only that one goes no further without it. A save writes
// and commits it once its temporary file is on the disk, before the old
// version moves to the holding name, and drops it once the new version has
// the name; a save that cannot note its swap still saves (a stop between
// its renames then leaves both versions whole under their own names, for
// the user to see in the list).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/context.h"
#include "lib/files/file_block.h"

namespace vrx {

std::string swap_note_path(std::string_view directory);  // "a:\" gives "a:\COPYSWAP.$$$"

// Writes the note (and commits it when `durable`): the old file's size is
// taken from the destination when there is an old side name, the new
// file's from new_side when no size is given. False, and nothing left,
// when it cannot be, or when the folder already holds a note: one that is
// not the system's own is never written over.
bool note_swap(Context& ctx, const FileBlock& destination, const FileBlock& old_side, const FileBlock& new_side,
               std::optional<uint32_t> new_size, bool durable);
void drop_swap_note(Context& ctx, const FileBlock& destination);

// With a note in the directory ("a:\", "c:\data\"), the swap it tells of
// is finished, one step at a time, only while the files are where the
// note says and as large as it says:
//   name empty, the old file whole under its side name, the new one whole
//     under its own or gone: the new file takes the name (or else the old
//     one goes back);
//   the new file named, the old one under its side name: a copy's old file
//     goes (a save's holding file is left for the save's own last step);
//   the old file named (or, for a new name, nothing), the new one at most
//     its size under its side name: a copy's side file goes (its source is
//     whole; a save's temporary file is emptied by the next save);
//   no side file left: the note goes.
// Anything else, or a note that is not the system's own, is left as it is
// and reported once ("Note "a:\COPYSWAP.$$$" not followed"). An empty note,
// which is what a stop at its writing leaves, names nothing and goes.
// Without a note it costs one DOS call.
void finish_interrupted_swap(Context& ctx, std::string_view directory);

}  // namespace vrx
