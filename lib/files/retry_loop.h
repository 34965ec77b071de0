// The one retry loop of the file layer: make the DOS call; on failure ask
// the retry question for the operation and try again while the user says Yes.
#pragma once

#include "lib/files/files_context.h"
#include "lib/files/file_block.h"
#include "lib/files/retry_questions.h"

namespace vrx::detail {

// attempt() makes the DOS call once; it returns true on success and sets
// file_status to the failure otherwise.
template <class Attempt>
int with_retries(FilesContext& ctx, FileBlock& block, RetryOperation operation, Attempt attempt) {
    for (;;) {
        if (attempt()) {
            ctx.files.file_status = FS_OK;
            return 1;
        }
        if (ask_file_retry(ctx, block, operation) != 1) break;
    }
    return ctx.files.file_status == FS_OK ? 1 : 0;
}

}  // namespace vrx::detail
