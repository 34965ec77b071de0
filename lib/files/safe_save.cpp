// The save steps: a temporary file that takes the file's name only once it
// is complete.
//
// Commit order, and what carries the file's name at each moment:
//   1. temporary file on the disk, closed      old file
//      the swap's note on the disk (copy_swap.h): the two names and
//      their sizes
//   2. old file -> holding name                 nothing; the note says the
//                                               temporary file is whole
//   3. temporary file -> the file's name        new file
//      the note deleted
//   4. holding file -> backup name, or deleted  new file
// The backup of the save before stays until step 4, when the new file has
// its name: a save that does not finish leaves the backup as it was.
// A failure in step 3 renames the old version back; only when that too
// fails is the temporary file kept on disk, beside the holding file and the
// note. A program stopped between steps 2 and 3 leaves the same files, and
// the next open of the name (or listing of its folder) gives the temporary
// file the name without a question (restore_interrupted_save), once the
// note and the files' sizes show them to be this save's. The name is
// always the one the caller gave: a type code only supplies a missing
// extension, unless it forces one. A name that is a symbolic link is saved
// where it leads, all the save's names beside that file, and the link
// stays; a file with hard links parts from them, and the user is told
// (file_links.h). The temporary file has the old one's host mode and
// owner from its creation on. The retry questions about the temporary
// file name the file being saved, the only name the user knows.
#include "lib/files/copy_swap.h"
#include "lib/files/files_context.h"
#include "lib/files/file_access.h"
#include "lib/files/file_links.h"
#include "lib/files/file_names.h"
#include "lib/files/line_file.h"
#include "lib/files/retry_questions.h"
#include "lib/dialogs/messages.h"

namespace vrx {

namespace {

// The characters of a type code that follow its first "=" (all of it when
// it has none).
std::string_view after_equals(std::string_view type_code) {
    size_t eq = type_code.find('=');
    return eq == std::string_view::npos ? type_code : type_code.substr(eq + 1);
}

// The name of the file with another type code, parsed into a block.
bool parse_as(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
              FileBlock& block) {
    return parse_file_name(ctx, name, selector, type_code, block).has_value();
}

// The names of one save. The file written is the one the name leads to:
// where its symbolic link leads, if it is one DOS can follow, so the link
// stays and the save's own names (and the backup) lie beside that file.
struct SaveNames {
    FileBlock shown;    // as the user named it: what the questions name
    FileBlock present;  // the file written
    FileBlock temporary, holding, backup;  // no backup unless a type code for it is given
};

bool beside(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
            std::string_view backup_type_code, SaveNames& names) {
    return parse_as(ctx, name, selector, temporary_type_code(type_code), names.temporary) &&
           parse_as(ctx, name, selector, holding_type_code(type_code), names.holding) &&
           (backup_type_code.empty() || parse_as(ctx, name, selector, backup_type_code, names.backup));
}

// A followed name too long for the save's own names is saved as named.
bool save_names(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                std::string_view backup_type_code, SaveNames& names) {
    if (!parse_as(ctx, name, selector, type_code, names.shown)) return false;
    names.present = names.shown;
    if (follow_link(ctx, names.present) &&
        beside(ctx, names.present.path(), DIR_NONE, type_code, backup_type_code, names))
        return true;
    names.present = names.shown;
    return beside(ctx, name, selector, type_code, backup_type_code, names);
}

bool backup_kept(FilesContext& ctx, std::string_view backup_type_code) {
    return !backup_type_code.empty() && ctx.line_files.backups_enabled == 1;
}

bool exists(FilesContext& ctx, const FileBlock& block) { return ctx.machine.dos.get_attributes(block.path()).ok(); }

// Renames the file of block to the full name of target.
bool rename_to(FilesContext& ctx, FileBlock& block, const FileBlock& target) {
    return rename_file(ctx, block, target.path(), "") == 1;
}

// Step 1: what was written reaches the disk before any rename can make it
// count, then the file is closed.
bool commit_and_close(FilesContext& ctx, FileBlock& block) {
    return file_commit(ctx, block) == 1 && file_close(ctx, block) == 1;
}

// Step 4: the old version takes the place of the backup before it, or
// goes. A holding file that can be neither moved nor deleted stays; the
// next save settles it before it needs the name.
void settle_old_version(FilesContext& ctx, FileBlock& holding, const FileBlock& backup, bool keep_backup) {
    if (keep_backup) {
        FileBlock previous_backup = backup;
        if (exists(ctx, previous_backup)) file_delete(ctx, previous_backup);
        rename_to(ctx, holding, backup);
    } else {
        file_delete(ctx, holding);
    }
}

// An older version a stopped save left under the holding name, while the
// name holds a newer one: it is the backup where the stop came between
// the backup's deletion and its replacement, and goes otherwise.
void settle_stale_holding(FilesContext& ctx, FileBlock stale, const FileBlock& backup, bool keep_backup) {
    if (keep_backup && !exists(ctx, backup) && rename_to(ctx, stale, backup)) return;
    file_delete(ctx, stale);
}

}  // namespace

std::string temporary_type_code(std::string_view type_code) {
    return "=%" + std::string(after_equals(type_code).substr(0, 2));
}

std::string holding_type_code(std::string_view type_code) {
    return "=!" + std::string(after_equals(type_code).substr(0, 2));
}

void set_backup_type(FilesContext& ctx, std::string_view type_code) {
    std::string code = "=b";
    if (type_code.size() > 1) code += type_code.substr(1, 2);
    ctx.line_files.backup_type_code = code;
}

int open_rewrite(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                 FileBlock& block) {
    SaveNames names;
    if (!save_names(ctx, name, selector, type_code, "", names)) return 0;
    block = names.temporary;
    // Before the create, which would empty a whole temporary file that a
    // stopped save left for the name.
    restore_interrupted_save(ctx, name, selector, type_code);
    set_stand_in(ctx, block, names.shown);
    // The new version is to be the file: it takes its mode and owner.
    if (!file_create_like(ctx, block, names.present.path(), machine::Dos::ModeOf::replaced_file)) {
        clear_stand_in(ctx);
        return 0;
    }
    return 1;
}

namespace {

int commit_steps(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                 std::string_view backup_type_code, FileBlock& block) {
    if (!commit_and_close(ctx, block)) return 0;
    const bool keep_backup = backup_kept(ctx, backup_type_code);
    SaveNames names;
    if (!save_names(ctx, name, selector, type_code, keep_backup ? backup_type_code : "", names)) return 0;
    FileBlock &present = names.present, &holding = names.holding, &backup = names.backup;

    // Step 2; a new file has no old version to move.
    const bool had_old = exists(ctx, present);
    const bool parts = had_old && parts_from_links(ctx, present);
    bool noted = false;
    if (had_old) {
        if (exists(ctx, holding)) settle_stale_holding(ctx, holding, backup, keep_backup);
        noted = note_swap(ctx, present, holding, block, std::nullopt, true);
        FileBlock old_version = present;
        if (!rename_to(ctx, old_version, holding)) {
            if (noted) drop_swap_note(ctx, present);
            return 0;
        }
    }

    // Step 3.
    if (rename_to(ctx, block, present)) {
        if (noted) drop_swap_note(ctx, present);
        if (had_old) settle_old_version(ctx, holding, backup, keep_backup);
        if (parts) report_links_parted(ctx, names.shown);
        ctx.files.file_status = FS_OK;
        return 1;
    }
    const uint16_t status = ctx.files.file_status;
    if (had_old && rename_to(ctx, holding, present)) {
        if (noted) drop_swap_note(ctx, present);
    } else if (had_old) {
        // Neither name can be given back: keep the complete new text where
        // it is, and the note that says so, for the next open of the name.
        block.set_path("");
    }
    ctx.files.file_status = status;
    return 0;
}

}  // namespace

int commit_rewrite(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                   std::string_view backup_type_code, FileBlock& block) {
    const int committed = commit_steps(ctx, name, selector, type_code, backup_type_code, block);
    clear_stand_in(ctx);
    return committed;
}

void abandon_rewrite(FilesContext& ctx, FileBlock& block) {
    if (block.is_open()) file_close(ctx, block);
    if (!block.path().empty()) file_delete(ctx, block);
    clear_stand_in(ctx);
}

int write_line_file(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code,
                    std::string_view backup_type_code, LineArray lines) {
    FileBlock block;
    if (!open_rewrite(ctx, name, selector, type_code, block)) return -1;
    for (machine::FarPtr line : lines)
        if (!file_write_line(ctx, line, block)) {
            abandon_rewrite(ctx, block);
            return -1;
        }
    if (commit_rewrite(ctx, name, selector, type_code, backup_type_code, block)) return 0;
    abandon_rewrite(ctx, block);
    return -1;
}

void report_not_saved(FilesContext& ctx, std::string_view name, uint16_t selector, std::string_view type_code) {
    FileBlock block;
    const uint16_t status = ctx.files.file_status;
    const std::string shown = parse_file_name(ctx, name, selector, type_code, block) ? display_name(block)
                                                                                      : std::string(name);
    ctx.files.file_status = status;
    show_error(ctx, "File \"" + shown + "\" not saved");
}

}  // namespace vrx
