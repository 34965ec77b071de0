// Saving the macro table to the active macro file.
#include <algorithm>
#include <string>

#include "lib/files/file_access.h"
#include "lib/forms/forms_context.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/keys/key_names.h"
#include "lib/macros/macro_file.h"
#include "lib/dialogs/alloc_or_warn.h"

namespace vrx {

namespace {

using machine::FarPtr;

// The word goes through the two-byte buffer because file_write takes its data from the machine's
// memory. The same buffer serves the mark, the counts, the keys and the end mark.
bool write_word(FormsContext& ctx, FileBlock& block, FarPtr buffer, uint16_t word) {
    ctx.machine.memory.write16(buffer, word);
    return file_write(ctx, 2, buffer, block) == 1;
}

// The mark, a record per used entry that has codes, and the end mark.
// The strings are written straight from their heap blocks.
bool write_table(FormsContext& ctx, FileBlock& block, FarPtr buffer) {
    if (!write_word(ctx, block, buffer, macro_file_mark)) return false;
    for (const MacroEntry& entry : ctx.keys.macro_table) {
        // A free entry ends the used part of the table.
        if (entry.key == 0) break;
        // A record of more than 52 codes would be refused as damaged by the next load.
        const uint16_t count = std::min<uint16_t>(macro_length(ctx, entry.string), max_macro_codes);
        if (count == 0) continue;
        if (!write_word(ctx, block, buffer, count) || !write_word(ctx, block, buffer, entry.key) ||
            !file_write(ctx, uint16_t(2 * count), entry.string, block))
            return false;
    }
    return write_word(ctx, block, buffer, 0);
}

}  // namespace

int save_macro_file(FormsContext& ctx) {
    const std::string name = ctx.keys.active_macro_file;
    if (name.empty()) return 0;
    set_backup_type(ctx, type_code::macros);
    const std::string backup = ctx.line_files.backup_type_code;
    // Allocated before the file is opened, so a lack of memory leaves no temporary file to clean
    // up.
    FarPtr buffer = alloc_or_warn(ctx, 2);
    if (buffer.is_null()) return 0;

    int result = 0;
    FileBlock block;
    if (open_rewrite(ctx, name, DIR_DATA, type_code::macros, block)) {
        // The new file takes the name only after the end mark is written. A failed write and a
        // failed commit both end in abandon_rewrite.
        if (write_table(ctx, block, buffer) &&
            commit_rewrite(ctx, name, DIR_DATA, type_code::macros, backup, block))
            result = 1;
        else
            abandon_rewrite(ctx, block);
    }
    ctx.machine.heap.free(buffer);
    if (!result) report_not_saved(ctx, name, DIR_DATA, type_code::macros);
    return result;
}

}  // namespace vrx
