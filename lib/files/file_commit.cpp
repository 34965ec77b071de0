// Committing a file: what was written through the block reaches the disk
// before a rename makes it the file under its name.
#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/retry_loop.h"

namespace vrx {

// A disk that cannot take the data back is a failed write to the user, so
// the write question is asked.
int file_commit(FilesContext& ctx, FileBlock& block) {
    return detail::with_retries(ctx, block, RETRY_WRITE, [&] {
        if (ctx.machine.dos.commit(uint16_t(block.handle)).ok()) return true;
        ctx.files.file_status = FS_IO_ERROR;
        return false;
    });
}

}  // namespace vrx
