// The steps of a whole save through DOS, and putting right a stopped one.
#include "platform/dos/whole_save.h"

#include "platform/dos/dos.h"
#include "platform/dos/write_all.h"

namespace vrx::machine {

namespace {

bool exists(Dos& dos, const std::string& path) { return dos.get_attributes(path).ok(); }

// A holding file beside a name that holds a newer version: a save stopped
// after step 3 left it. It is the backup where that save was to keep one
// and none is there; otherwise it goes.
void settle_stale_holding(Dos& dos, const std::string& holding, const std::string& backup, bool keep_backup) {
    if (keep_backup && !exists(dos, backup) && dos.rename(holding, backup).ok()) return;
    dos.remove(holding);
}

// Step 4. A holding file that can be neither moved nor deleted stays; the
// next save of the name settles it before it needs the name.
void settle_old_version(Dos& dos, const std::string& holding, const std::string& backup, bool keep_backup) {
    if (keep_backup) {
        if (exists(dos, backup)) dos.remove(backup);
        dos.rename(holding, backup);
    } else {
        dos.remove(holding);
    }
}

// Steps 2 to 4, with the temporary file closed and on the disk.
Saved take_the_name(Dos& dos, WholeSave& save, bool keep_backup) {
    const std::string holding = save_side_name(save.path, '!');
    const std::string backup = keep_backup ? save_side_name(save.path, 'b') : std::string();
    if (save.replaces) {
        if (exists(dos, holding)) settle_stale_holding(dos, holding, backup, keep_backup);
        if (!dos.rename(save.path, holding).ok()) {
            abandon_save(dos, save);
            return Saved::not_written;
        }
    }
    if (dos.rename(save.temporary, save.path).ok()) {
        if (save.replaces) settle_old_version(dos, holding, backup, keep_backup);
        return Saved::yes;
    }
    if (save.replaces && !dos.rename(holding, save.path).ok()) {
        // Neither can have the name: the whole new file stays, and the
        // holding file beside it says so to the next open.
        save.temporary.clear();
    }
    abandon_save(dos, save);
    return Saved::not_replaced;
}

}  // namespace

std::string save_side_name(std::string_view path, char mark) {
    const size_t separator = path.find_last_of("\\/:");
    const size_t dot = path.find('.', separator == std::string_view::npos ? 0 : separator + 1);
    std::string side(path.substr(0, dot));
    side += '.';
    side += mark;
    if (dot != std::string_view::npos) side += path.substr(dot + 1, 2);
    return side;
}

bool restore_stopped_save(Dos& dos, std::string_view path) {
    const std::string holding = save_side_name(path, '!');
    if (!exists(dos, holding) || exists(dos, std::string(path))) return true;
    return dos.rename(save_side_name(path, '%'), path).ok() || dos.rename(holding, path).ok();
}

std::optional<WholeSave> open_save(Dos& dos, std::string_view path, NewName new_name) {
    // Before the create, which would empty a whole temporary file that a
    // stopped save left for the name.
    if (!restore_stopped_save(dos, path)) return std::nullopt;
    WholeSave save{std::string(path), save_side_name(path, '%')};
    DosResult<uint8_t> attributes = dos.get_attributes(save.path);
    if (attributes.ok() && (attributes.value & (file_attribute::read_only | file_attribute::directory)))
        return std::nullopt;
    save.replaces = attributes.ok();
    if (!save.replaces && new_name == NewName::written_in_place) save.temporary = save.path;
    DosResult<uint16_t> created = dos.create(save.temporary, 0);
    if (!created.ok()) return std::nullopt;
    save.handle = created.value;
    save.open = true;
    return save;
}

Saved write_save(Dos& dos, WholeSave& save, std::string_view bytes, bool keep_backup) {
    // What was written reaches the disk before a rename can make it count.
    const bool written = write_all(dos, save.handle, bytes) && (!save.replaces || dos.commit(save.handle).ok());
    const bool closed = dos.close(save.handle).ok();
    if (closed) save.open = false;
    if (!written || !closed) {
        abandon_save(dos, save);
        return Saved::not_written;
    }
    if (save.temporary == save.path) return Saved::yes;
    return take_the_name(dos, save, keep_backup);
}

void abandon_save(Dos& dos, WholeSave& save) {
    if (save.open && dos.close(save.handle).ok()) save.open = false;
    if (!save.temporary.empty()) dos.remove(save.temporary);
}

}  // namespace vrx::machine
