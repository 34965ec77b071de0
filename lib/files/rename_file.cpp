// Giving a file a new name, in its own directory unless the new name says otherwise.
#include "lib/files/file_names.h"
#include "lib/files/files_context.h"

namespace vrx {

int rename_file(FilesContext& ctx, FileBlock& block, std::string_view new_name, std::string_view type_code) {
    std::string target;
    if (new_name.find_first_of("\\:") == std::string_view::npos) target = name_directory(block);
    target += new_name;
    FileBlock renamed;
    if (!parse_file_name(ctx, target, DIR_NONE, type_code, renamed)) return 0;
    if (!ctx.machine.dos.rename(block.path(), renamed.path()).ok()) {
        ctx.files.file_status = FS_FAILED;
        return 0;
    }
    block.set_path(renamed.path());
    ctx.files.file_status = FS_OK;
    return 1;
}

}  // namespace vrx
