// The host's other names for a file: a name that is a symbolic link,
// written through to the file it leads to, and the user told when a file
// that takes a name parts from the other names of the file it replaces.
//
// A save or a copy writes a new file and renames it over the name, so the
// old file is whole under its name until the new one is: a name that is a
// symbolic link inside the drive is written where it leads, and the link
// stays. A file with hard links cannot be kept so (its other names would
// have to be rewritten in place, half-written for a while): the name gets
// the new file, the other names keep the old one, and the user is told.
#pragma once

#include "lib/files/files_context.h"
#include "lib/files/file_block.h"

namespace vrx {

// When the block's name is a symbolic link that DOS can follow to a name
// of its own (Dos::true_name: inside the drive, 8.3 names all the way),
// the block names that file (in lower case, from its drive's root) and the
// result is 1; else the block stays as it was, 0. The file need not exist
// yet. file_status is left as it was.
int follow_link(FilesContext& ctx, FileBlock& block);

// 1 when a file renamed over the block's name parts from other names of
// the file there: it has hard links, or the name is a symbolic link that
// could not be followed. file_status is left as it was.
int parts_from_links(FilesContext& ctx, const FileBlock& block);

// "Other links to "plan.pal" keep the old version", once the new file has
// the name (`shown`: the name as the user gave it).
void report_links_parted(FilesContext& ctx, const FileBlock& shown);

}  // namespace vrx
