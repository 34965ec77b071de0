// Copying the marked files, in chunks through the help screen buffer,
// onto a fresh diskette when the user answers a full disk with Yes.
//
// Flow of one file: ask before overwriting, refuse a copy onto itself,
// then open, create and move chunks. A failed write deletes the partial
// destination; with a new disk requested, the whole file is copied again
// under the same name after a key. A break between chunks deletes the
// partial destination and ends the whole copy.
#include <cctype>
#include <string>

#include "lib/core/context.h"
#include "lib/files/file_access.h"
#include "lib/forms/file_list.h"
#include "lib/files/file_names.h"
#include "lib/utilities/file_utilities.h"
#include "lib/keys/get_key.h"
#include "lib/dialogs/messages.h"
#include "lib/dialogs/questions.h"
#include "lib/screen/screen.h"
#include "lib/screen/sounds.h"

namespace vrx {

namespace {

bool same_path(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

// Closes what is open; a completed destination carries the source's stamp.
void finish_file(Context& ctx, FileBlock& source, FileBlock& destination, uint16_t date, uint16_t time) {
    if (source.is_open()) file_close(ctx, source);
    if (destination.is_open()) {
        if (date != 0 && time != 0) {
            file_stamp_time(ctx, destination.handle, time);
            file_stamp_date(ctx, destination.handle, date);
        }
        file_close(ctx, destination);
    }
}

}  // namespace

CopyOutcome copy_file(Context& ctx, FileBlock& source, FileBlock& destination, std::string_view progress,
                      OnBreak on_break) {
    const machine::FarPtr buffer = ctx.help.help_screen_buffer;
    for (;;) {
        uint16_t date = 0, time = 0;
        show_message(ctx, progress);
        if (!file_open(ctx, source)) return CopyOutcome::failed;
        date = file_get_date(ctx, source.handle);
        time = file_get_time(ctx, source.handle);
        if (!file_create(ctx, destination)) {
            finish_file(ctx, source, destination, date, time);
            return CopyOutcome::failed;
        }
        bool again = false, read_failed = false;
        for (;;) {
            if (poll_break(ctx) != 0) {
                file_close(ctx, source);
                file_close(ctx, destination);
                if (on_break == OnBreak::delete_partial) file_delete(ctx, destination);
                clear_row(ctx, ctx.screen.scheme.message_row);
                return CopyOutcome::broken;
            }
            file_read(ctx, copy_chunk_bytes, buffer, source);
            const int16_t got = ctx.files.bytes_moved;
            read_failed = got == -1;
            if (got == 0 || read_failed) break;
            if (file_write(ctx, uint16_t(got), buffer, destination)) continue;
            file_close(ctx, destination);
            file_delete(ctx, destination);
            if (ctx.files.new_disk_requested) {
                show_message(ctx, "Insert new diskette, press any key");
                attention_beep(ctx);
                get_key(ctx);
                ctx.files.file_status = FS_OK;
                file_close(ctx, source);
                ctx.files.new_disk_requested = 0;
                again = true;
            }
            if (!again) {
                file_close(ctx, source);
                return CopyOutcome::failed;
            }
            break;
        }
        if (!again) {
            finish_file(ctx, source, destination, date, time);
            return read_failed ? CopyOutcome::failed : CopyOutcome::copied;
        }
    }
}

void copy_marked_files(Context& ctx, std::string_view pattern) {
    if (!any_marked(ctx)) return;
    const uint16_t message_row = ctx.screen.scheme.message_row;
    for_each_marked_target(ctx, pattern, true, [&](FileBlock& source, const std::string& target) {
        if (file_exists(ctx, target, DIR_DATA, "")) {
            clear_row(ctx, message_row);
            uint16_t answer = ask_yes_no(ctx, target + " already exists, overwrite? ");
            if (answer == 0) return NextFile::stop;
            if (answer != 1) return NextFile::go_on;
        }
        FileBlock destination;
        if (!parse_file_name(ctx, target, DIR_DATA, "", destination)) {
            show_numbered_message(ctx, utilities_message::invalid_pattern);
            return NextFile::go_on;
        }
        if (same_path(destination.path(), source.path())) {
            show_numbered_message(ctx, utilities_message::copied_onto_itself);
            return NextFile::go_on;
        }
        std::string progress = "Copying " + std::string(source.path()) + " to " + std::string(destination.path());
        if (progress.size() > 80) progress.resize(80);
        return copy_file(ctx, source, destination, progress, OnBreak::delete_partial) == CopyOutcome::broken
                   ? NextFile::stop
                   : NextFile::go_on;
    });
    clear_row(ctx, message_row);
}

}  // namespace vrx
