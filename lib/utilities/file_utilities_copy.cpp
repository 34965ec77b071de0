// Copying the marked files, in chunks through the help screen buffer,
// onto a fresh diskette when the user answers a full disk with Yes.
//
// Flow of one file: ask before overwriting, refuse a copy onto itself
// (however either name is spelt), then open the source and move chunks
// into a side name in the destination's directory. Only a complete copy,
// stamped with the source's date and time and closed, takes the
// destination's name, so a failure on the way leaves an old destination
// as it was, removes the side file and says the file was not copied. Every
// copy first notes its side names and sizes in that directory, so a
// stopped one is put right at the next listing there (copy_swap.h). Every
// copy commits the note, and the copy before it takes the name, so not
// even a host that fails then loses the old file or shows a name holding
// less than the whole copy, nor leaves a side file that no note clears; a
// copy that replaces a file goes no further without its note, one under a
// new name (nothing of the user's at risk) goes on without. With a new disk
// requested, the note goes from the full disk and the whole file is copied
// again after a key. A break between chunks removes the side file and ends
// the whole copy (the installer instead keeps what was copied, under the
// name). A device (CON, PRN, NUL) is written directly. The side file has
// from its creation the host mode and owner of the file it replaces, or a
// copy's mode of the source's; a destination name that is a symbolic link
// is copied over where it leads, and one with hard links parts from them,
// the user told (file_links.h).
#include <optional>
#include <string>

#include "lib/core/message_numbers.h"
#include "lib/utilities/utilities_context.h"
#include "lib/files/copy_swap.h"
#include "lib/files/file_access.h"
#include "lib/files/file_links.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/files/retry_questions.h"
#include "lib/utilities/file_utilities.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"
#include "lib/files/file_scopes.h"

namespace vrx {

namespace {

// How one pass over a file ended.
enum class Pass { copied, failed, new_disk, broken };

void stamp(Context& ctx, FileBlock& file, uint16_t date, uint16_t time) {
    if (date == 0 || time == 0) return;
    file_stamp_time(ctx, file.handle, time);
    file_stamp_date(ctx, file.handle, date);
}

// The side file goes; a failed close has left its handle open, which does
// not keep DOS from deleting it (nor the space set aside past its end from
// going back to the host at once).
void discard(Context& ctx, FileBlock& work, bool device) {
    if (work.is_open()) file_close(ctx, work);
    if (!device) file_delete(ctx, work);
}

// The side names of one pass: the copy's, and the old file's when it
// replaces one (noted for the swap).
struct Sides {
    FileBlock copy, old_file;
    bool noted = false;
};

// One pass: the source's bytes into `work` (the side file, or the device).
Pass move_bytes(Context& ctx, FileBlock& source, FileBlock& work, const FileBlock& destination, bool device,
                OnBreak on_break, const FileBlock& old_side) {
    const machine::FarPtr buffer = ctx.help.help_screen_buffer;
    for (;;) {
        if (poll_break(ctx) != 0) {
            file_close(ctx, source);
            // The installer keeps what was copied under the name, as the user chose.
            const bool kept = on_break == OnBreak::keep_partial && !device && file_close(ctx, work) &&
                              take_name(ctx, work, destination, old_side);
            if (!kept) discard(ctx, work, device);
            clear_row(ctx, ctx.screen.scheme.message_row);
            return Pass::broken;
        }
        file_read(ctx, copy_chunk_bytes, buffer, source);
        const int16_t got = ctx.files.bytes_moved;
        if (got == 0) return Pass::copied;
        if (got == -1 || !file_write(ctx, uint16_t(got), buffer, work)) break;
    }
    const bool new_disk = ctx.files.new_disk_requested != 0;
    discard(ctx, work, device);
    file_close(ctx, source);
    return new_disk ? Pass::new_disk : Pass::failed;
}

void wait_for_new_disk(Context& ctx) {
    show_message(ctx, "Insert new diskette, press any key");
    attention_beep(ctx);
    get_key(ctx);
    new_disk_inserted(ctx);
}

// The side names a pass writes to, noted on the disk first: the note is
// what puts a stopped swap right, so a copy that replaces a file goes no
// further without it; under a new name it only clears a stopped copy's
// side file.
bool choose_sides(Context& ctx, FileBlock& destination, std::optional<uint32_t> size, Sides& sides) {
    finish_interrupted_swap(ctx, name_directory(destination));
    sides.copy = destination;
    if (!may_replace(ctx, destination) || !free_side_name(ctx, destination, sides.copy)) return false;
    const bool replaces = ctx.machine.dos.get_attributes(destination.path()).ok();
    sides.noted = (!replaces || free_side_name(ctx, destination, sides.old_file, &sides.copy)) &&
                  note_swap(ctx, destination, sides.old_file, sides.copy, size, true);
    if (!replaces || sides.noted) return true;
    set_file_status(ctx, FS_FAILED);
    return false;
}

// The side file is made with the host mode (and owner) it is to have: the
// old file's when it replaces one, else a copy's of the source's.
int create_side(Context& ctx, const FileBlock& source, const FileBlock& destination, FileBlock& work, bool device,
                bool replaces) {
    if (device) return file_create(ctx, work);
    using ModeOf = machine::Dos::ModeOf;
    return replaces ? file_create_like(ctx, work, destination.path(), ModeOf::replaced_file)
                    : file_create_like(ctx, work, source.path(), ModeOf::copied_file);
}

// `destination` is the file written (where the name's link leads); `shown`
// the name as the user gave it.
Pass copy_into(Context& ctx, FileBlock& source, FileBlock& destination, const FileBlock& shown, FileBlock& work,
               bool device, OnBreak on_break, const FileBlock& old_side) {
    const uint16_t date = file_get_date(ctx, source.handle);
    const uint16_t time = file_get_time(ctx, source.handle);
    const bool replaces = !old_side.path().empty();
    if (!create_side(ctx, source, destination, work, device, replaces)) {
        file_close(ctx, source);
        return Pass::failed;
    }
    Pass moved = move_bytes(ctx, source, work, destination, device, on_break, old_side);
    if (moved != Pass::copied) return moved;
    file_close(ctx, source);
    if (device) return file_close(ctx, work) ? Pass::copied : Pass::failed;
    stamp(ctx, work, date, time);
    const bool parts = replaces && parts_from_links(ctx, destination);
    if (!file_commit(ctx, work) ||
        !file_close(ctx, work) ||
        !take_name(ctx, work, destination, old_side)) {
        discard(ctx, work, device);
        return Pass::failed;
    }
    if (parts) report_links_parted(ctx, shown);
    return Pass::copied;
}

Pass copy_pass(Context& ctx, FileBlock& source, FileBlock& destination, bool device, OnBreak on_break) {
    if (!file_open(ctx, source)) return Pass::failed;
    // A name that is a symbolic link is copied over where it leads; the link stays.
    FileBlock written = destination;
    if (!device) follow_link(ctx, written);
    Sides sides;
    sides.copy = written;
    const int32_t size = device ? -1 : file_size(ctx, source);
    if (!device && !choose_sides(ctx, written, size < 0 ? std::nullopt : std::optional(uint32_t(size)), sides)) {
        file_close(ctx, source);
        return Pass::failed;
    }
    // The side name is the system's own, never typed by the user: the
    // questions about it name the file the user asked for.
    if (!device) set_stand_in(ctx, sides.copy, destination);
    Pass pass = copy_into(ctx, source, written, destination, sides.copy, device, on_break, sides.old_file);
    clear_stand_in(ctx);
    if (sides.noted) drop_swap_note(ctx, written);
    return pass;
}

}  // namespace

CopyOutcome copy_file(Context& ctx, FileBlock& source, FileBlock& destination, std::string_view progress,
                      OnBreak on_break) {
    const bool device = names_device(ctx, destination.path()) == 1;
    for (;;) {
        show_message(ctx, progress);
        switch (copy_pass(ctx, source, destination, device, on_break)) {
        case Pass::copied: return CopyOutcome::copied;
        case Pass::broken: return CopyOutcome::broken;
        case Pass::new_disk: wait_for_new_disk(ctx); continue;
        case Pass::failed: return CopyOutcome::failed;
        }
    }
}

void copy_marked_files(Context& ctx, std::string_view pattern) {
    if (!any_marked(ctx)) return;
    const uint16_t message_row = ctx.screen.scheme.message_row;
    for_each_marked_target(ctx, pattern, true, [&](FileBlock& source, const std::string& target) {
        FileBlock destination;
        if (!parse_file_name(ctx, target, DIR_DATA, "", destination)) {
            show_numbered_message(ctx, msg_invalid_pattern);
            return NextFile::go_on;
        }
        // A copy stopped in that folder is put right first, so that the
        // question is about what the name holds then.
        finish_interrupted_swap(ctx, name_directory(destination));
        if (file_exists(ctx, target, DIR_DATA, "")) {
            clear_row(ctx, message_row);
            uint16_t answer = ask_yes_no(ctx, target + " already exists, overwrite? ");
            if (answer == 0) return NextFile::stop;
            if (answer != 1) return NextFile::go_on;
        }
        if (same_file(ctx, destination.path(), source.path())) {
            show_numbered_message(ctx, msg_copied_onto_itself);
            return NextFile::go_on;
        }
        std::string progress = "Copying " + std::string(source.path()) + " to " + std::string(destination.path());
        if (progress.size() > 80) progress.resize(80);
        switch (copy_file(ctx, source, destination, progress, OnBreak::delete_partial)) {
        case CopyOutcome::copied: break;
        case CopyOutcome::broken: return NextFile::stop;
        case CopyOutcome::failed:
            // Esc at a question ends the command; the user knows.
            if (ctx.keys.break_request == 0) show_error(ctx, "File \"" + display_name(source) + "\" not copied");
            break;
        }
        return NextFile::go_on;
    });
    clear_row(ctx, message_row);
}

}  // namespace vrx
