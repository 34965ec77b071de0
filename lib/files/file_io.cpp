// Reading and writing through file blocks, whole buffers and text lines.
#include <optional>

#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/retry_loop.h"

namespace vrx {

int file_read(FilesContext& ctx, uint16_t count, machine::FarPtr buffer, FileBlock& block) {
    if (count == 0) {
        ctx.files.file_status = FS_OK;
        return 1;
    }
    bool short_read = false;
    int result = detail::with_retries(ctx, block, RETRY_READ, [&] {
        auto got = ctx.machine.dos.read(uint16_t(block.handle), buffer, count);
        if (!got.ok()) {
            ctx.files.bytes_moved = -1;
            ctx.files.file_status = FS_IO_ERROR;
            return false;
        }
        ctx.files.bytes_moved = int16_t(got.value);
        short_read = got.value != count;
        return true;
    });
    if (result && short_read) {
        // The end of the file is no failure worth a question.
        ctx.files.file_status = FS_END;
        return 0;
    }
    return result;
}

namespace {

// The write loop, whatever memory the bytes come from: dos_write() makes
// one DOS write of count bytes.
template <class DosWrite>
int write_with_retries(FilesContext& ctx, uint16_t count, FileBlock& block, DosWrite dos_write) {
    if (count == 0) {
        ctx.files.file_status = FS_OK;
        return 1;
    }
    return detail::with_retries(ctx, block, RETRY_WRITE, [&] {
        machine::DosResult<uint16_t> put = dos_write();
        if (!put.ok()) {
            ctx.files.bytes_moved = -1;
            ctx.files.file_status = FS_IO_ERROR;
            return false;
        }
        ctx.files.bytes_moved = int16_t(put.value);
        if (put.value == count) return true;
        // A short write: the question offers a new disk but never repeats
        // the write, so the loop ends here with FS_DISK_FULL.
        ctx.files.file_status = FS_DISK_FULL;
        return false;
    });
}

}  // namespace

int file_write(FilesContext& ctx, uint16_t count, machine::FarPtr buffer, FileBlock& block) {
    return write_with_retries(ctx, count, block, [&] {
        return ctx.machine.dos.write(uint16_t(block.handle), buffer, count);
    });
}

int file_read_at(FilesContext& ctx, uint32_t position, uint16_t count, machine::FarPtr buffer, FileBlock& block) {
    return file_seek(ctx, position, block) && file_read(ctx, count, buffer, block) ? 1 : 0;
}

int file_write_at(FilesContext& ctx, uint32_t position, uint16_t count, machine::FarPtr buffer, FileBlock& block) {
    return file_seek(ctx, position, block) && file_write(ctx, count, buffer, block) ? 1 : 0;
}

namespace {

// The next byte of the file, read into `slot`; none at the end of the
// file (or when it cannot be read: the next read meets that again).
std::optional<uint8_t> next_byte(FilesContext& ctx, machine::FarPtr slot, FileBlock& block) {
    if (!file_read(ctx, 1, slot, block)) return std::nullopt;
    return ctx.machine.memory.read8(slot);
}

}  // namespace

// Reads one chunk of size - 1 bytes, takes the first line from it and seeks
// back to just behind the line's end. So lines may end in CR LF, CR or LF;
// a Ctrl-Z ends the file. A line that fills the chunk has its end looked
// for just after it, so a line of size - 1 characters, or one character
// less and a CR, keeps its CR LF and is one line; a longer line comes back
// in pieces, each told by line_cut.
int file_read_line(FilesContext& ctx, uint16_t size, machine::FarPtr buffer, FileBlock& block) {
    auto& memory = ctx.machine.memory;
    ctx.files.file_status = FS_OK;
    ctx.files.line_cut = false;
    int32_t start = file_tell(ctx, block);
    uint16_t consumed = 0;
    uint16_t line_end = 0;
    uint16_t wanted = size > 0 ? uint16_t(size - 1) : 0;
    bool read_ok = file_read(ctx, wanted, buffer, block);
    bool pending_end = !read_ok && ctx.files.file_status == FS_END;
    // A read that failed (and was not retried) is no end of the file: its
    // status stays, so nobody reports a file of the wrong size.
    uint16_t no_line = read_ok || pending_end ? uint16_t(FS_END) : ctx.files.file_status;
    uint16_t got = (read_ok || pending_end) && ctx.files.bytes_moved > 0 ? uint16_t(ctx.files.bytes_moved) : 0;
    if (wanted == 0) got = 0;
    if (got > 0) {
        bool ended = false, cr_last = false;
        while (consumed < got) {
            uint8_t c = memory.read8(buffer.plus(consumed));
            if (c == 0x1A) {  // Ctrl-Z: not consumed, the next read finds nothing
                ended = true;
                break;
            }
            ++consumed;
            line_end = consumed;
            if (c == '\r') {
                line_end = uint16_t(consumed - 1);
                ended = true;
                if (consumed < got && memory.read8(buffer.plus(consumed)) == '\n') ++consumed;
                cr_last = consumed == got;
                break;
            }
            if (c == '\n') {
                line_end = uint16_t(consumed - 1);
                ended = true;
                break;
            }
        }
        // The chunk ended with the line, or within it: what follows tells
        // which. It is read into the terminator's place, which the
        // terminator takes below.
        if (got == wanted && (cr_last || !ended)) {
            const machine::FarPtr slot = buffer.plus(wanted);
            const std::optional<uint8_t> follows = next_byte(ctx, slot, block);
            if (cr_last) {
                if (follows == '\n') ++consumed;
            } else if (follows == '\r') {
                ++consumed;
                if (next_byte(ctx, slot, block) == '\n') ++consumed;
            } else if (follows == '\n') {
                ++consumed;
            } else if (follows && *follows != 0x1A) {
                ctx.files.line_cut = true;
            }
        }
        file_seek(ctx, uint32_t(start + consumed), block);
    }
    memory.write8(buffer.plus(got > 0 ? line_end : 0), 0);
    ctx.files.bytes_moved = int16_t(consumed);
    ctx.files.file_status = consumed == 0 ? no_line : uint16_t(FS_OK);
    return ctx.files.file_status == FS_OK ? 1 : 0;
}

int file_write_line(FilesContext& ctx, machine::FarPtr string, FileBlock& block) {
    uint16_t length = uint16_t(ctx.machine.memory.read_string(string).size());
    if (!file_write(ctx, length, string, block)) return 0;
    static constexpr uint8_t crlf[] = {'\r', '\n'};
    return write_with_retries(ctx, 2, block, [&] {
        return ctx.machine.dos.write(uint16_t(block.handle), std::span<const uint8_t>(crlf));
    });
}

}  // namespace vrx
