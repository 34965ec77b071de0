// The save steps: a temporary file that takes the file's name only once it
// is complete.
//
// Commit order, and what carries the file's name at each moment:
//   1. close the temporary file            old file
//   2. old file -> backup name (or to the   nothing: only the temporary
//      holding name when no backup is kept) file and the old one aside
//   3. temporary file -> file's name        new file
//   4. holding name deleted                 new file
// A failure in step 3 renames the old version back, so the window of step
// 2 never ends with the name lost; the new text stays in the caller's
// lines. Only when that too fails is the temporary file kept on disk.
#include "lib/files/file_access.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"

namespace vrx {

namespace {

// The characters of a type code that follow its first "=" (all of it when
// it has none).
std::string_view after_equals(std::string_view type_code) {
    size_t eq = type_code.find('=');
    return eq == std::string_view::npos ? type_code : type_code.substr(eq + 1);
}

bool backup_kept(Context& ctx, std::string_view backup_type_code) {
    return !backup_type_code.empty() && ctx.line_files.backups_enabled == 1;
}

// The name of the file with another type code, parsed into a block.
bool parse_as(Context& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
              FileBlock& block) {
    return parse_file_name(ctx, name, selector, type_code, block).has_value();
}

}  // namespace

std::string temporary_type_code(std::string_view type_code) {
    return "=%" + std::string(after_equals(type_code).substr(0, 2));
}

std::string holding_type_code(std::string_view type_code) {
    return "=%%" + std::string(after_equals(type_code).substr(0, 1));
}

void set_backup_type(Context& ctx, std::string_view type_code) {
    std::string code = "=b";
    if (type_code.size() > 1) code += type_code.substr(1, 2);
    ctx.line_files.backup_type_code = code;
}

int open_rewrite(Context& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                 std::string_view backup_type_code, FileBlock& block) {
    if (!parse_as(ctx, name, selector, temporary_type_code(type_code), block)) return 0;
    if (!file_create(ctx, block)) return 0;
    if (backup_kept(ctx, backup_type_code)) {
        FileBlock backup;
        if (parse_as(ctx, name, selector, backup_type_code, backup)) file_delete(ctx, backup);
    }
    return 1;
}

int commit_rewrite(Context& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                   std::string_view backup_type_code, FileBlock& block) {
    if (!file_close(ctx, block)) return 0;
    FileBlock present;
    if (!parse_as(ctx, name, selector, type_code, present)) return 0;
    const FileBlock old_name = present;

    // Step 2: the old version goes aside; a new file has none to move.
    const std::string aside_code =
        backup_kept(ctx, backup_type_code) ? std::string(backup_type_code) : holding_type_code(type_code);
    const bool holding = !backup_kept(ctx, backup_type_code);
    if (holding) {
        FileBlock stale;  // left by a save that was cut off
        if (parse_as(ctx, name, selector, aside_code, stale)) file_delete(ctx, stale);
    }
    const bool moved_aside = rename_file(ctx, present, name_base(old_name), aside_code) == 1;

    // Step 3.
    if (rename_file(ctx, block, name_base(old_name), type_code)) {
        if (holding && moved_aside) file_delete(ctx, present);
        ctx.files.file_status = FS_OK;
        return 1;
    }
    const uint16_t status = ctx.files.file_status;
    if (moved_aside && !rename_file(ctx, present, name_base(old_name), type_code)) {
        // Neither name can be given back: keep the complete new text where it is.
        block.set_path("");
    }
    ctx.files.file_status = status;
    return 0;
}

void abandon_rewrite(Context& ctx, FileBlock& block) {
    if (block.is_open()) file_close(ctx, block);
    file_delete(ctx, block);
}

int write_line_file(Context& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                    std::string_view backup_type_code, LineArray lines) {
    FileBlock block;
    if (!open_rewrite(ctx, name, selector, type_code, backup_type_code, block)) return -1;
    for (machine::FarPtr line : lines)
        if (!file_write_line(ctx, line, block)) {
            abandon_rewrite(ctx, block);
            return -1;
        }
    if (commit_rewrite(ctx, name, selector, type_code, backup_type_code, block)) return 0;
    abandon_rewrite(ctx, block);
    return -1;
}

}  // namespace vrx
