// Loading a macro file into the macro table.
#include <algorithm>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/files/file_access.h"
#include "lib/forms/forms_context.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/keys/get_key.h"
#include "lib/macros/macro_file.h"
#include "lib/keys/macro_table.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/dialogs/messages.h"

namespace vrx {

namespace {

using machine::FarPtr;

// Room for one record's codes and their ending 0; the words read before
// them go through its first two bytes.
constexpr uint32_t read_buffer_bytes = 2u * (max_macro_codes + 1);

enum class LoadEnd { loaded, damaged, failed };

// Reads count bytes into buffer; a short read means the file is damaged,
// any other failure has been through the retry question already.
LoadEnd read_into(FormsContext& ctx, FileBlock& block, FarPtr buffer, uint16_t count) {
    if (file_read(ctx, count, buffer, block)) return LoadEnd::loaded;
    return ctx.files.file_status == FS_END ? LoadEnd::damaged : LoadEnd::failed;
}

LoadEnd read_word(FormsContext& ctx, FileBlock& block, FarPtr buffer, uint16_t& word) {
    LoadEnd end = read_into(ctx, block, buffer, 2);
    if (end == LoadEnd::loaded) word = ctx.machine.memory.read16(buffer);
    return end;
}

// One record into table entry index; the table keeps only whole records.
// Sets at_end at the end mark.
LoadEnd read_record(FormsContext& ctx, FileBlock& block, FarPtr buffer, int index, bool& at_end) {
    uint16_t count = 0, key = 0;
    LoadEnd end = read_word(ctx, block, buffer, count);
    if (end != LoadEnd::loaded) return end;
    if (count == 0) {
        at_end = true;
        return LoadEnd::loaded;
    }
    if (count > max_macro_codes) return LoadEnd::damaged;
    end = read_word(ctx, block, buffer, key);
    if (end != LoadEnd::loaded) return end;
    // Key 0 would mark the entry free, and a key twice breaks the lookup.
    if (key == 0 || find_macro_key(ctx, key) >= 0) return LoadEnd::damaged;
    end = read_into(ctx, block, buffer, uint16_t(2 * count));
    if (end != LoadEnd::loaded) return end;
    ctx.machine.memory.write16(buffer.plus(uint16_t(2 * count)), 0);

    FarPtr string = alloc_or_warn(ctx, 2u * (count + 1u));
    if (string.is_null()) return LoadEnd::failed;
    ctx.machine.memory.copy(string, buffer, 2u * (count + 1u));
    set_macro_entry(ctx, index, key, string);
    return LoadEnd::loaded;
}

LoadEnd read_records(FormsContext& ctx, FileBlock& block, FarPtr buffer) {
    bool at_end = false;
    for (int i = 0; i < macro_table_size && !at_end; ++i) {
        LoadEnd end = read_record(ctx, block, buffer, i, at_end);
        if (end != LoadEnd::loaded) return end;
    }
    return LoadEnd::loaded;
}

// Everything after the open; the file stays open for the caller to close.
int load_from(FormsContext& ctx, FileBlock& block, FarPtr buffer, const std::string& name) {
    uint16_t mark = 0;
    LoadEnd end = read_word(ctx, block, buffer, mark);
    if (end == LoadEnd::failed) return 0;
    if (end == LoadEnd::damaged || mark != macro_file_mark) {
        show_numbered_message(ctx, msg_invalid_macro_file);
        return 0;
    }
    clear_macro_table(ctx);
    end = read_records(ctx, block, buffer);
    if (end == LoadEnd::loaded) {
        set_active_macro_file(ctx, name);
        return 1;
    }
    clear_macro_table(ctx);
    set_active_macro_file(ctx, "");
    if (end == LoadEnd::damaged) show_numbered_message(ctx, msg_invalid_macro_file);
    return 0;
}

}  // namespace

int load_macro_file(FormsContext& ctx, std::string_view name) {
    // The caller's name may live in the very state this load replaces.
    const std::string copied(name.substr(0, std::min(name.size(), FILE_NAME_MAX)));
    FileBlock block;
    restore_interrupted_save(ctx, copied, DIR_DATA, type_code::macros);
    if (!open_with_types(ctx, copied, DIR_DATA, type_code::macros, block)) return 0;
    FarPtr buffer = alloc_or_warn(ctx, read_buffer_bytes);
    int result = 0;
    if (!buffer.is_null()) {
        result = load_from(ctx, block, buffer, copied);
        ctx.machine.heap.free(buffer);
    }
    file_close(ctx, block);
    return result;
}

}  // namespace vrx
