// The note a copy that replaces a file leaves in the destination's
// directory while it works, so that a copy stopped at any moment (the
// program killed, the machine halted) is put right the next time that
// directory is listed or copied into: the name then holds the old file or
// the new one, whole, and no side file is left over.
//
// The note (COPYSWAP.$$$, three lines: the destination, the old file's
// side name and the copy's side name) is on the disk before the copy's
// side file is made, and goes once the old file's side name is gone.
#pragma once

#include <string_view>

#include "lib/core/context.h"
#include "lib/files/file_block.h"

namespace vrx {

// Writes the note and commits it; false (nothing left) when it cannot be.
bool note_copy_swap(Context& ctx, const FileBlock& destination, const FileBlock& old_side,
                    const FileBlock& copy_side);
void drop_copy_swap(Context& ctx, const FileBlock& destination);
// With a note in the directory ("a:\", "c:\data\"): a name left empty
// between the swap's renames gets the copy (whole: it was on the disk
// before the swap began), or else the old file back; then the side files
// and the note go (a copy that never took the name is deleted; its source
// is whole). Without a note it costs one DOS call.
void finish_interrupted_copy(Context& ctx, std::string_view directory);

}  // namespace vrx
