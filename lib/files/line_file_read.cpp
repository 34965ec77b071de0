// Reading a line file: exactly N lines, each a heap string of its own.
#include <string>

#include "lib/dialogs/alloc_or_warn.h"
#include "lib/files/files_context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/dialogs/messages.h"

namespace vrx {

int read_line_file(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_list,
                   LineArray lines) {
    FileBlock block;
    restore_interrupted_save(ctx, name, selector, type_list);
    if (!open_with_types(ctx, name, selector, type_list, block)) {
        lines_fill_empty(ctx, lines);
        return -1;
    }
    machine::FarPtr buffer = alloc_or_warn(ctx, line_file_line_size);
    bool ok = !buffer.is_null();
    uint16_t failure = FS_NO_MEMORY;
    for (size_t i = 0; ok && i < lines.size(); ++i) {
        if (!file_read_line(ctx, line_file_line_size, buffer, block)) {
            failure = ctx.files.file_status;
            if (failure == FS_END) show_error(ctx, "Incorrect file size");
            ok = false;
            break;
        }
        // Read as two lines, it would move every line after it: the file
        // is refused whole, as a short one is.
        if (ctx.files.line_cut) {
            failure = FS_LONG_LINE;
            show_error(ctx, "Line " + std::to_string(i + 1) + " longer than " +
                                std::to_string(line_file_line_size - 1) + " characters");
            ok = false;
            break;
        }
        lines[i] = dup_string_or_warn(ctx, ctx.machine.memory.read_string(buffer, line_file_line_size));
        ok = !lines[i].is_null();
    }
    if (!buffer.is_null()) ctx.machine.heap.free(buffer);
    if (!ok) {
        file_close(ctx, block);
        lines_free(ctx, lines);
        ctx.files.file_status = failure;  // the caller can still tell why
        return -1;
    }
    if (!file_close(ctx, block)) {
        lines_free(ctx, lines);
        return -1;
    }
    return 0;
}

}  // namespace vrx
