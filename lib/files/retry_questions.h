// The retry questions of the file layer and the name error report.
#pragma once

#include <cstdint>

#include "lib/files/file_block.h"

namespace vrx {

struct FilesContext;

// Asks whether the failed operation (RETRY_READ ... RETRY_CLOSE; any other
// value is a diskette problem, and so is an open or a search that met a
// disk fault, file_status FS_IO_ERROR) on block is to be tried again,
// naming the file without its directory. Gives 1 when it is to be
// retried. Asks nothing when file_status is FS_OK or retry_prompts is 0.
// A full disk asks for a new disk instead: Yes sets new_disk_requested,
// the status stays FS_DISK_FULL and the result is 0.
uint16_t ask_file_retry(FilesContext& ctx, const FileBlock& block, uint16_t operation);

// While a file is written under a name of the system's own, its retry
// questions name the file the user asked for instead (FileState's stand_in).
void set_stand_in(FilesContext& ctx, const FileBlock& working, const FileBlock& shown);
void clear_stand_in(FilesContext& ctx);

// "Invalid file path" (file_status FS_BAD_PATH) or "Invalid file name" on
// the message row; its help location stays set.
void report_name_error(FilesContext& ctx);

}  // namespace vrx
