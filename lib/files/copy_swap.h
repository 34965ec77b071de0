// The note a copy or a save leaves in the destination's folder while it
// works, so that one stopped at any moment (the program killed, the
// machine halted) is put right the next time that folder is listed or
// copied into, or the file is opened: the name then holds the old file or
// the new one, whole, and a copy's side files are gone.
//
// The note, COPYSWAP.$$$ (its lines in platform/dos/swap_note.h), names the
// destination, the old file's side name and the new file's, with their
// sizes. A copy writes it before its side file is made, and drops it once
// the side file has taken the name or gone and, over an old file, once
// the old file's side name is gone; a copy commits it, and only one that
// replaces a file goes no further without it. A save writes
// and commits it once its temporary file is on the disk, before the old
// version moves to the holding name, and drops it once the new version has
// the name; a save that cannot note its swap still saves (a stop between
// its renames then leaves both versions whole under their own names, for
// the user to see in the list).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "lib/files/files_context.h"
#include "lib/files/file_block.h"

namespace vrx {

// Writes the note (and commits it when `durable`): the old file's size is
// taken from the destination when there is an old side name, the new
// file's from new_side when no size is given. False, and nothing left,
// when it cannot be, or when the folder already holds a note: one that is
// not the system's own is never written over.
bool note_swap(FilesContext& ctx, const FileBlock& destination, const FileBlock& old_side, const FileBlock& new_side,
               std::optional<uint32_t> new_size, bool durable);
void drop_swap_note(FilesContext& ctx, const FileBlock& destination);

// With a note in the directory ("a:\", "c:\data\"), the swap it tells of
// is finished as machine::finish_swap tells (platform/dos/swap_finish.h);
// a note that is not the system's own, or one whose files are not the ones
// it tells of, is left as it is and reported once ("Note
// "a:\COPYSWAP.$$$" not followed"). Without a note it costs one DOS call.
void finish_interrupted_swap(FilesContext& ctx, std::string_view directory);

}  // namespace vrx
