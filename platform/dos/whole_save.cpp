// The steps of a whole save through DOS, and finishing a stopped one.
#include "platform/dos/whole_save.h"

#include "platform/dos/swap_finish.h"
#include "platform/dos/write_all.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

bool exists(Dos& dos, const std::string& path) { return dos.get_attributes(path).ok(); }

// "C:\CHARTS\" of "C:\CHARTS\SALES001.wdf"; "" for a name of the current
// folder.
std::string_view folder_of(std::string_view path) {
    const size_t separator = path.find_last_of("\\/:");
    return separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1);
}

std::string_view leaf_of(std::string_view path) { return path.substr(folder_of(path).size()); }

// The note of steps 2 and 3, when one can be left that the system will
// read back as its own.
bool note_the_swap(Machine& m, const WholeSave& save, const std::string& holding, uint32_t new_size) {
    SwapNote note;
    note.destination = leaf_of(save.path);
    note.old_side = leaf_of(holding);
    note.new_side = leaf_of(save.temporary);
    note.old_size = find_file(m, save.path).size;
    note.new_size = new_size;
    note.kind = SwapKind::save;
    if (!note.old_size || !parse_swap_note(swap_note_text(note))) return false;
    return write_swap_note(m, folder_of(save.path), note, true);
}

void drop_the_note(Machine& m, const WholeSave& save) { m.dos.remove(swap_note_path(folder_of(save.path))); }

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
Saved take_the_name(Machine& m, WholeSave& save, uint32_t new_size, bool keep_backup) {
    Dos& dos = m.dos;
    const std::string holding = save_side_name(save.path, '!');
    const std::string backup = keep_backup ? save_side_name(save.path, 'b') : std::string();
    bool noted = false;
    if (save.replaces) {
        if (exists(dos, holding)) settle_stale_holding(dos, holding, backup, keep_backup);
        noted = note_the_swap(m, save, holding, new_size);
        if (!dos.rename(save.path, holding).ok()) {
            if (noted) drop_the_note(m, save);
            abandon_save(m, save);
            return Saved::not_written;
        }
    }
    if (dos.rename(save.temporary, save.path).ok()) {
        if (noted) drop_the_note(m, save);
        if (save.replaces) settle_old_version(dos, holding, backup, keep_backup);
        return Saved::yes;
    }
    if (!save.replaces || dos.rename(holding, save.path).ok()) {
        if (noted) drop_the_note(m, save);
        abandon_save(m, save);
    }
    // Otherwise neither can have the name: the whole new file stays, and
    // the note that says so, for the next open of the name.
    return Saved::not_replaced;
}

}  // namespace

std::string save_side_name(std::string_view path, char mark) {
    const std::string_view leaf = leaf_of(path);
    const size_t dot = leaf.find('.');
    std::string side(folder_of(path));
    side += leaf.substr(0, dot);
    side += '.';
    side += mark;
    if (dot != std::string_view::npos) side += leaf.substr(dot + 1, 2);
    return side;
}

bool finish_stopped_save(Machine& m, std::string_view path) {
    return finish_swap(m, folder_of(path)) != SwapFinish::later;
}

std::optional<WholeSave> open_save(Machine& m, std::string_view path, NewName new_name) {
    Dos& dos = m.dos;
    // The note, the name and the create are one step: the host's changes
    // are taken in once for the three (a program writing a thousand pages
    // asks the host a thousand times, not three thousand).
    Dos::OneLook look(dos);
    // Before the create, which would empty a whole temporary file that a
    // stopped save left for the name.
    if (!finish_stopped_save(m, path)) return std::nullopt;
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

Saved write_save(Machine& m, WholeSave& save, std::string_view bytes, bool keep_backup) {
    Dos& dos = m.dos;
    // What was written reaches the disk before a rename can make it count,
    // for a new file too: a name that a rename has made durable never holds
    // less than the whole file.
    const bool in_place = save.temporary == save.path;
    const bool written = write_all(dos, save.handle, bytes) && (in_place || dos.commit(save.handle).ok());
    const bool closed = dos.close(save.handle).ok();
    if (closed) save.open = false;
    if (!written || !closed) {
        abandon_save(m, save);
        return Saved::not_written;
    }
    if (in_place) return Saved::yes;
    return take_the_name(m, save, uint32_t(bytes.size()), keep_backup);
}

void abandon_save(Machine& m, WholeSave& save) {
    if (save.open && m.dos.close(save.handle).ok()) save.open = false;
    if (!save.temporary.empty()) m.dos.remove(save.temporary);
}

}  // namespace vrx::machine
