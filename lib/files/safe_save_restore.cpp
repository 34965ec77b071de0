// Putting right what a save stopped between its renames left: nothing
// under the file's name, the old version under the holding name and the
// whole new one under the temporary name.
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"

namespace vrx {

void restore_interrupted_save(Context& ctx, std::string_view name, uint16_t selector, std::string_view type_code) {
    const uint16_t status = ctx.files.file_status;
    machine::Dos& dos = ctx.machine.dos;
    FileBlock holding, present, temporary;
    // The usual case costs one call: no holding file, no save was stopped.
    if (parse_file_name(ctx, name, selector, holding_type_code(type_code), holding) &&
        dos.get_attributes(holding.path()).ok() && parse_file_name(ctx, name, selector, type_code, present) &&
        parse_file_name(ctx, name, selector, temporary_type_code(type_code), temporary) &&
        !dos.get_attributes(present.path()).ok()) {
        // The holding file appears only once the temporary file is whole
        // on the disk, so that one completes the save; without it the old
        // version goes back. With the name taken, the save ended after its
        // last rename and the next save clears the holding file.
        if (!dos.rename(temporary.path(), present.path()).ok()) dos.rename(holding.path(), present.path());
    }
    ctx.files.file_status = status;
}

}  // namespace vrx
