// The file layer's state that the floors above change: whether a failed
// operation asks to be retried, and the outcome of the last operation.
// They change it only through these, and a change for a while through the
// scoped ones, which give the value before back at the end of the scope
// however it is left.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "lib/files/files_context.h"

namespace vrx {

// Sets the outcome the next reader of file_status sees, as an operation
// of the caller's own (a copy, a replacement) ends.
inline void set_file_status(FilesContext& ctx, uint16_t status) { ctx.files.file_status = status; }

// The user has put in the new diskette that a full disk asked for: the
// operation that stopped goes on.
inline void new_disk_inserted(FilesContext& ctx) {
    ctx.files.file_status = FS_OK;
    ctx.files.new_disk_requested = 0;
}

// Where names in the system and the data directory are looked up (each at
// most 63 characters, ending in a backslash; empty: the current one).
inline void set_directories(FilesContext& ctx, std::string system_directory, std::string data_directory) {
    ctx.files.system_directory = std::move(system_directory);
    ctx.files.data_directory = std::move(data_directory);
}

// 0: failed operations fail at once, unasked; 1: they ask. Gives the
// setting before, for a caller that gives it back itself later.
inline uint16_t set_retry_prompts(FilesContext& ctx, uint16_t prompts) {
    const uint16_t before = ctx.files.retry_prompts;
    ctx.files.retry_prompts = prompts;
    return before;
}

// Failed operations ask, or not, while the scope lasts.
class ScopedRetryPrompts {
public:
    ScopedRetryPrompts(FilesContext& ctx, uint16_t prompts) : ctx_(ctx), saved_(set_retry_prompts(ctx, prompts)) {}
    ScopedRetryPrompts(const ScopedRetryPrompts&) = delete;
    ScopedRetryPrompts& operator=(const ScopedRetryPrompts&) = delete;
    ~ScopedRetryPrompts() { ctx_.files.retry_prompts = saved_; }

private:
    FilesContext& ctx_;
    const uint16_t saved_;
};

// The outcome of the operations in the scope is the scope's own: file_status
// is as it was before them when the scope ends.
class ScopedFileStatus {
public:
    explicit ScopedFileStatus(FilesContext& ctx) : ctx_(ctx), saved_(ctx.files.file_status) {}
    ScopedFileStatus(const ScopedFileStatus&) = delete;
    ScopedFileStatus& operator=(const ScopedFileStatus&) = delete;
    ~ScopedFileStatus() { ctx_.files.file_status = saved_; }

private:
    FilesContext& ctx_;
    const uint16_t saved_;
};

}  // namespace vrx
