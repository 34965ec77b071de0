// Searching for files that match a wild-card name.
#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/retry_loop.h"
#include "lib/core/shared_data.h"

namespace vrx {

machine::FarPtr find_record(FilesContext&) { return shared::at(shared::find_record); }

namespace {

// After a successful find: the block's directory part, then the found name;
// a directory's size reads -1, which listings show as a directory.
void take_found_name(FilesContext& ctx, FileBlock& block) {
    auto& memory = ctx.machine.memory;
    machine::FarPtr record = find_record(ctx);
    std::string_view path = block.path();
    size_t cut = path.find_last_of(":\\");
    std::string name(cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut + 1));
    name += memory.read_string(record.plus(machine::find_record::name), 13);
    block.set_path(name);
    if (memory.read8(record.plus(machine::find_record::attribute)) & machine::file_attribute::directory)
        memory.write32(record.plus(machine::find_record::file_size), 0xFFFFFFFF);
}

template <class Find>
int find_with_retries(FilesContext& ctx, FileBlock& block, Find find) {
    for (;;) {
        ctx.files.file_status = FS_OK;
        ctx.machine.dos.set_transfer_address(find_record(ctx));
        if (find().ok()) {
            take_found_name(ctx, block);
            return 1;
        }
        // Only a critical error (the handler has set the status) is worth a
        // question; running out of names is an ordinary failure.
        if (ctx.files.file_status == FS_OK) {
            ctx.files.file_status = FS_FAILED;
            return 0;
        }
        if (ask_file_retry(ctx, block, RETRY_OPEN) != 1) {
            if (ctx.files.file_status == FS_OK) ctx.files.file_status = FS_FAILED;
            return 0;
        }
    }
}

}  // namespace

int file_find_first(FilesContext& ctx, FileBlock& block) {
    std::string pattern(block.path());
    return find_with_retries(ctx, block, [&] {
        return ctx.machine.dos.find_first(pattern, ctx.files.search_attributes);
    });
}

int file_find_next(FilesContext& ctx, FileBlock& block) {
    return find_with_retries(ctx, block, [&] { return ctx.machine.dos.find_next(); });
}

}  // namespace vrx
