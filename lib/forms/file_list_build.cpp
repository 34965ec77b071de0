// Filling and emptying the file list from DOS's find over a pattern.
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/forms/forms_context.h"
#include "lib/forms/file_list.h"

#include "lib/files/copy_swap.h"
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"

#include <utility>

namespace vrx {

namespace {

// Applies to the pattern as given; a backslash and "*.*" may still be added after the cut.
constexpr size_t pattern_limit = 77;

// True for a drive letter and colon with nothing after it. DOS takes "c:*.*" as the current
// directory of the drive but "c:\*.*" as its root, so build_file_list must not add a backslash
// here.
bool is_bare_drive(std::string_view text) {
    return text.size() == 2 && text[1] == ':' &&
           ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// "PLAN.PAL" from the find record into name "plan" and ext "pal"; "." and
// ".." are names without extension.
void fill_entry(FormsContext& ctx, FileEntry& entry) {
    auto& memory = ctx.machine.memory;
    const machine::FarPtr record = find_record(ctx);
    const std::string found = memory.read_string(record.plus(machine::find_record::name), 13);
    // A leading dot counts as no separator, which keeps "." and ".." whole as names. For
    // "PLAN.PAL" dot is 4, giving base "PLAN" and ext "PAL".
    size_t dot = found.empty() || found[0] == '.' ? std::string::npos : found.find('.');
    std::string_view base = std::string_view(found).substr(0, dot);
    std::string_view ext = dot == std::string::npos ? std::string_view{} : std::string_view(found).substr(dot + 1);
    // Clearing the entry first supplies the final zeros, since the loops below stop one character
    // short of each array.
    entry = FileEntry{};
    for (size_t i = 0; i < base.size() && i < sizeof entry.name - 1; ++i) entry.name[i] = lower(base[i]);
    for (size_t i = 0; i < ext.size() && i < sizeof entry.ext - 1; ++i) entry.ext[i] = lower(ext[i]);
    entry.time = memory.read16(record.plus(machine::find_record::time));
    entry.date = memory.read16(record.plus(machine::find_record::date));
    entry.size = int32_t(memory.read32(record.plus(machine::find_record::file_size)));
    entry.marked = 0;
}

}  // namespace

FileEntry* file_list_entry(FormsContext& ctx, uint16_t n) {
    // Slot 0 of entries is not used; n is the index itself.
    if (n < 1 || n > ctx.file_list.count) return nullptr;
    return ctx.machine.memory.ref<FileEntry>(ctx.file_list.entries[n]);
}

machine::FarPtr add_file_list_entry(FormsContext& ctx) {
    FileListState& list = ctx.file_list;
    const machine::FarPtr at = alloc_or_warn(ctx, sizeof(FileEntry));
    // The entry belongs to the list from here on, before the caller has filled it, and
    // clear_file_list will free it.
    if (!at.is_null()) list.entries[++list.count] = at;
    return at;
}

void set_list_directory(FormsContext& ctx, std::string directory) { ctx.file_list.list_directory = std::move(directory); }

void clear_file_list(FormsContext& ctx) {
    FileListState& list = ctx.file_list;
    for (uint16_t n = 1; n <= list.count; ++n) {
        ctx.machine.heap.free(list.entries[n]);
        // The slot is nulled along with the free, so no pointer to a released block stays in the
        // table.
        list.entries[n] = {};
    }
    list.count = 0;
}

// Adds to what the list already holds; fill_list clears it first for that reason. list_directory,
// in contrast, is replaced on each call, even when nothing is found.
uint16_t build_file_list(FormsContext& ctx, std::string_view pattern) {
    FileListState& list = ctx.file_list;
    std::string path(pattern.substr(0, pattern_limit));
    // Also guarantees that path.back() below has a character to look at.
    if (path.empty()) path = "*.*";
    // A directory named without wild cards stands for its contents: "c:\work" becomes
    // "c:\work\*.*" and "c:" becomes "c:*.*".
    if (!has_wild_card(path) && is_directory(ctx, path)) {
        if (path.back() != '\\' && !is_bare_drive(path)) path += '\\';
        path += "*.*";
    }
    FileBlock block;
    const bool parsed = parse_file_name(ctx, path, DIR_DATA, "+*", block).has_value();
    const std::string directory = parsed ? name_directory(block) : std::string();
    // A copy or a save stopped there is put right, and a stopped copy's
    // side file cleared, before the user sees the directory.
    if (parsed) finish_interrupted_swap(ctx, directory);
    if (parsed && file_find_first(ctx, block)) {
        do {
            // Stopping at the capacity leaves count equal to it, which fill_list takes as the sign
            // to tell the user that not all can be shown.
            if (list.count >= file_list_capacity) break;
            machine::FarPtr block_of_entry = alloc_or_warn(ctx, sizeof(FileEntry));
            if (block_of_entry.is_null()) break;
            list.entries[++list.count] = block_of_entry;
            // The find record has to be copied into the entry before file_find_next replaces it
            // with the next file.
            fill_entry(ctx, *ctx.machine.memory.ref<FileEntry>(block_of_entry));
        } while (file_find_next(ctx, block));
    }
    // A pattern that could not be parsed leaves the directory empty.
    list.list_directory = directory;
    return list.count;
}

int any_marked(FormsContext& ctx) {
    for (uint16_t n = 1; n <= ctx.file_list.count; ++n)
        if (file_list_entry(ctx, n)->marked) return 1;
    return 0;
}

}  // namespace vrx
