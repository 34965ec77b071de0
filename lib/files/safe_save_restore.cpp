// Putting right what a save stopped between its renames left: nothing
// under the file's name, the old version under the holding name and the
// whole new one under the temporary name, with the note that says so.
#include "lib/files/copy_swap.h"
#include "lib/files/files_context.h"
#include "lib/files/file_links.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"

namespace vrx {

void restore_interrupted_save(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code) {
    const uint16_t status = ctx.files.file_status;
    FileBlock present;
    // The note is in the file's folder, whatever its type adds to the name.
    if (parse_file_name(ctx, name, selector, type_code, present)) {
        // A save through a link is made beside the file the link leads to.
        follow_link(ctx, present);
        finish_interrupted_swap(ctx, name_directory(present));
    }
    ctx.files.file_status = status;
}

}  // namespace vrx
