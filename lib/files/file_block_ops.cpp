// Opening, creating, closing, deleting and positioning files through blocks.
#include <cstring>

#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/retry_loop.h"

namespace vrx {

// The old handle is overwritten, not closed, so a block that is still open must go through
// file_close first.
void file_block_reset(FilesContext& ctx, FileBlock& block) {
    block = FileBlock{};
    ctx.files.file_status = FS_OK;
}

// Zeroed bytes already form an empty block: handle 0, no flags, no name. Without memory the result
// is a null pointer and the status FS_NO_MEMORY.
machine::FarPtr file_block_new(FilesContext& ctx) {
    machine::FarPtr p = ctx.machine.heap.allocate_zeroed(sizeof(FileBlock));
    ctx.files.file_status = p.is_null() ? FS_NO_MEMORY : FS_OK;
    return p;
}

FileBlock* file_block_at(FilesContext& ctx, machine::FarPtr block) {
    return ctx.machine.memory.ref<FileBlock>(block);
}

int file_open(FilesContext& ctx, FileBlock& block) {
    return detail::with_retries(ctx, block, RETRY_OPEN, [&] {
        // Cleared on each attempt, so an FS_IO_ERROR seen below belongs to this open and not to an
        // earlier call.
        ctx.files.file_status = FS_OK;
        // Access mode 2 opens for both reading and writing.
        auto opened = ctx.machine.dos.open(block.path(), 2);
        // Only a handle above 0 counts: 0 is standard input, never a file.
        if (opened.ok() && int16_t(opened.value) > 0) {
            block.handle = int16_t(opened.value);
            block.flags |= FB_OPEN;
            return true;
        }
        // A disk fault (the critical-error handler has set the status) is
        // kept, so the question asks about the diskette, not a missing file.
        if (ctx.files.file_status != FS_IO_ERROR) ctx.files.file_status = FS_FAILED;
        return false;
    });
}

namespace {

// Create (truncating), close, and open again for writing: one attempt;
// `create` is the DOS create.
template <class Create>
int create_with(FilesContext& ctx, FileBlock& block, Create create) {
    return detail::with_retries(ctx, block, RETRY_CREATE, [&] {
        auto& dos = ctx.machine.dos;
        // Until the last open succeeds the block holds no usable handle; the one from the create
        // is closed without ever being stored here.
        block.handle = -1;
        auto created = create();
        bool ok = created.ok() && dos.close(created.value).ok();
        if (ok) {
            // Access mode 1 is write only. To read back what was written, the caller goes through
            // file_reopen, which opens with mode 2.
            auto opened = dos.open(block.path(), 1);
            ok = opened.ok();
            if (ok) block.handle = int16_t(opened.value);
        }
        if (ok) {
            block.flags |= FB_OPEN;
            return true;
        }
        // Unlike file_open, a failure at any of the three steps ends as FS_FAILED, even after a
        // disk fault.
        ctx.files.file_status = FS_FAILED;
        return false;
    });
}

}  // namespace

int file_create(FilesContext& ctx, FileBlock& block) {
    return create_with(ctx, block, [&] { return ctx.machine.dos.create(block.path(), 0); });
}

int file_create_like(FilesContext& ctx, FileBlock& block, std::string_view like, machine::Dos::ModeOf how) {
    return create_with(ctx, block, [&] { return ctx.machine.dos.create_like(block.path(), 0, like, how); });
}

int file_close(FilesContext& ctx, FileBlock& block) {
    return detail::with_retries(ctx, block, RETRY_CLOSE, [&] {
        if (ctx.machine.dos.close(uint16_t(block.handle)).ok()) {
            // Only the flag changes: the handle keeps its old number, so is_open() is what tells
            // whether it may be used.
            block.flags &= uint8_t(~FB_OPEN);
            return true;
        }
        ctx.files.file_status = FS_FAILED;
        return false;
    });
}

int file_reopen(FilesContext& ctx, FileBlock& block) {
    // A failed close skips the open, so the handle still in the block is not overwritten. After
    // success the position is back at the start of the file.
    return file_close(ctx, block) && file_open(ctx, block) ? 1 : 0;
}

// One attempt with no retry question; the result and file_status tell the outcome.
int file_delete(FilesContext& ctx, FileBlock& block) {
    bool ok = ctx.machine.dos.remove(block.path()).ok();
    ctx.files.file_status = ok ? FS_OK : FS_FAILED;
    return ok ? 1 : 0;
}

int file_seek(FilesContext& ctx, uint32_t position, FileBlock& block) {
    ctx.files.file_status = FS_OK;
    if (!ctx.machine.dos.seek(uint16_t(block.handle), int32_t(position), 0).ok()) {
        ctx.files.file_status = FS_FAILED;
        return 0;
    }
    return 1;
}

int32_t file_tell(FilesContext& ctx, FileBlock& block) {
    // Moving 0 bytes from the current position (origin 1) leaves it in place and returns it.
    auto at = ctx.machine.dos.seek(uint16_t(block.handle), 0, 1);
    return at.ok() ? int32_t(at.value) : -1;
}

// Measures by seeking to the end (origin 2), then goes back: at position 100 of a 1,234-byte file
// it returns 1234 and leaves the position at 100. The seek back also sets file_status.
int32_t file_size(FilesContext& ctx, FileBlock& block) {
    int32_t saved = file_tell(ctx, block);
    auto end = ctx.machine.dos.seek(uint16_t(block.handle), 0, 2);
    int32_t size = end.ok() ? int32_t(end.value) : -1;
    file_seek(ctx, uint32_t(saved), block);
    return size;
}

}  // namespace vrx
