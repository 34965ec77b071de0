// How a completed copy takes the destination's name without the old file
// ever being cut short: the copy is written under a side name in the
// destination's directory, and only once it is complete and closed (and,
// when a file is replaced, on the disk) does it take the name.
//
// Taking the name, and what carries it at each moment:
//   1. old file -> its side name        nothing: old and new both whole
//                                        under their side names, and the
//                                        swap's note says which is which
//   2. copy -> the destination's name   the new file
//   3. the old file's side name deleted the new file
// A failed step 2 renames the old file back; a stop between 1 and 2 is
// put right from the note (finish_interrupted_swap). Side names are never
// taken over: a name that any entry already has is passed by.
#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/retry_questions.h"
#include "lib/utilities/file_utilities.h"
#include "lib/files/file_scopes.h"

namespace vrx {

namespace {

constexpr uint8_t not_replaceable = machine::file_attribute::read_only | machine::file_attribute::directory;

}  // namespace

// A name is free when DOS finds no entry by it; with no such directory the
// create that follows asks its own question. A drive fault asks the create
// question now, since the side file is what is about to be created; it
// names the file the user asked for, as every question of a copy does.
bool free_side_name(Context& ctx, const FileBlock& of, FileBlock& side, const FileBlock* besides) {
    for (char digit = '0'; digit <= '9';) {
        std::string name = name_directory(of) + name_base(of) + ".$$" + digit;
        if (!parse_file_name(ctx, name, DIR_NONE, "", side)) return false;
        if (besides && side.path() == besides->path()) {
            ++digit;
            continue;
        }
        const uint16_t error = ctx.machine.dos.get_attributes(side.path()).error;
        if (error == machine::dos_error::file_not_found || error == machine::dos_error::path_not_found) return true;
        if (error == 0) {
            ++digit;
            continue;
        }
        set_file_status(ctx, FS_FAILED);
        if (ask_file_retry(ctx, of, RETRY_CREATE) != 1) return false;
    }
    side.set_path("");
    return false;
}

bool may_replace(Context& ctx, FileBlock& destination) {
    for (;;) {
        machine::DosResult<uint8_t> attributes = ctx.machine.dos.get_attributes(destination.path());
        if (!attributes.ok() || !(attributes.value & not_replaceable)) return true;
        set_file_status(ctx, FS_FAILED);
        if (ask_file_retry(ctx, destination, RETRY_CREATE) != 1) return false;
    }
}

int take_name(Context& ctx, FileBlock& copy, const FileBlock& destination, const FileBlock& old_side) {
    FileBlock old_file = destination;
    const bool present = ctx.machine.dos.get_attributes(destination.path()).ok();
    if (present) {
        if (old_side.path().empty()) {
            set_file_status(ctx, FS_FAILED);
            return 0;
        }
        if (!rename_file(ctx, old_file, old_side.path(), "")) return 0;
    }
    if (rename_file(ctx, copy, destination.path(), "")) {
        if (present) file_delete(ctx, old_file);
        set_file_status(ctx, FS_OK);
        return 1;
    }
    const uint16_t status = ctx.files.file_status;
    if (present) rename_file(ctx, old_file, destination.path(), "");
    set_file_status(ctx, status);
    return 0;
}

}  // namespace vrx
