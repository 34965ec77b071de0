// Writing, dropping and acting on a swap's note.
#include "lib/files/copy_swap.h"
#include "lib/files/files_context.h"

#include <algorithm>
#include <vector>

#include "lib/dialogs/messages.h"
#include "lib/files/file_names.h"
#include "platform/dos/swap_finish.h"

namespace vrx {

namespace {

void report_once(FilesContext& ctx, const std::string& path) {
    std::vector<std::string>& reported = ctx.files.notes_reported;
    if (std::find(reported.begin(), reported.end(), path) != reported.end()) return;
    reported.push_back(path);
    // Within the error bar's 78 columns: a long path keeps its last
    // folders whole and the note's name.
    constexpr size_t room = 78 - std::string_view("Note \"\" not followed").size();
    std::string shown = path;
    if (shown.size() > room) {
        const std::string tail = path.substr(path.size() - (room - 3));
        shown = "..." + tail.substr(std::min(tail.find('\\'), tail.size()));
    }
    show_error(ctx, "Note \"" + shown + "\" not followed");
}

}  // namespace

bool note_swap(FilesContext& ctx, const FileBlock& destination, const FileBlock& old_side, const FileBlock& new_side,
               std::optional<uint32_t> new_size, bool durable) {
    machine::SwapNote note;
    note.destination = display_name(destination);
    note.new_side = display_name(new_side);
    if (!old_side.path().empty()) {
        note.old_side = display_name(old_side);
        note.old_size = machine::find_file(ctx.machine, std::string(destination.path())).size;
        if (!note.old_size) return false;
    }
    if (!new_size) new_size = machine::find_file(ctx.machine, std::string(new_side.path())).size;
    if (!new_size) return false;
    note.new_size = *new_size;
    return machine::write_swap_note(ctx.machine, name_directory(destination), note, durable);
}

void drop_swap_note(FilesContext& ctx, const FileBlock& destination) {
    ctx.machine.dos.remove(machine::swap_note_path(name_directory(destination)));
}

void finish_interrupted_swap(FilesContext& ctx, std::string_view directory) {
    // A drive fault on the way is the critical-error handler's to note;
    // the operation that asked for the folder goes on from its own status.
    const uint16_t status = ctx.files.file_status;
    const machine::SwapFinish finished = machine::finish_swap(ctx.machine, directory);
    ctx.files.file_status = status;
    if (finished == machine::SwapFinish::foreign) report_once(ctx, machine::swap_note_path(directory));
}

}  // namespace vrx
