// Lookups that try the extensions of a type-code list in turn.
//
// Example: the list "=adf=gdf" with the name plan, when only plan.gdf
// exists: plan.adf fails to open (FS_FAILED, extension from the list), so
// the next item is tried; plan.gdf opens and the result is 2.
#include "lib/files/file_access.h"
#include "lib/files/files_context.h"
#include "lib/files/file_names.h"
#include "lib/files/file_scopes.h"

namespace vrx {

int try_types(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list,
              FileBlock& block, BlockAction action) {
    int counter = 0;
    bool forced_item_passed = false;
    for (;;) {
        if (list.empty() && forced_item_passed) return 0;
        if (!parse_file_name(ctx, name, selector, list, block)) return 0;
        counter = (block.flags & FB_TYPE_ADDED) ? counter + 1 : -1;
        if (action(ctx, block)) return counter;
        if (ctx.files.file_status != FS_FAILED || !(block.flags & FB_TYPE_ADDED)) return 0;
        if (!list.empty() && list[0] == '=') {
            list.remove_prefix(1);
            forced_item_passed = true;
        }
        list.remove_prefix(std::min<size_t>(3, list.size()));
    }
}

int open_with_types(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list,
                    FileBlock& block) {
    return try_types(ctx, name, selector, list, block, file_open);
}

int find_with_types(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list,
                    FileBlock& block) {
    ctx.files.file_status = FS_OK;
    return try_types(ctx, name, selector, list, block, file_find_first);
}

int file_exists(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view list) {
    FileBlock block;
    const ScopedRetryPrompts unasked(ctx, 0);
    return find_with_types(ctx, name, selector, list, block);
}

}  // namespace vrx
