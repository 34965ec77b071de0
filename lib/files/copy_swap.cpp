// Writing, dropping and acting on a swap's note.
#include "lib/files/copy_swap.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "lib/dialogs/messages.h"
#include "lib/files/file_names.h"
#include "lib/files/swap_note.h"

namespace vrx {

namespace {

constexpr std::string_view note_name = "COPYSWAP.$$$";
constexpr size_t note_limit = 128;  // six lines of at most 12 characters, and their ends

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// What a name holds: no file, a file of its size, or nothing DOS could
// tell (a drive fault, no memory for the search).
struct Found {
    bool known = true;
    std::optional<uint32_t> size;
};

// Found by a search into a record of its own: no handle is opened (a stop
// leaves none behind) and the caller's own search goes on undisturbed. A
// directory of the name is not found, and so is never renamed or deleted.
Found look_at(Context& ctx, const std::string& path) {
    machine::Dos& dos = ctx.machine.dos;
    const machine::FarPtr record = ctx.machine.heap.allocate(machine::find_record::size);
    if (record.is_null()) return {false, std::nullopt};
    const machine::FarPtr before = dos.transfer_address();
    dos.set_transfer_address(record);
    const uint16_t error = dos.find_first(path, 0).error;
    Found found{error == 0, std::nullopt};
    if (error == 0) found.size = ctx.machine.memory.read32(record.plus(machine::find_record::file_size));
    if (error == machine::dos_error::file_not_found || error == machine::dos_error::path_not_found)
        found.known = true;
    dos.set_transfer_address(before);
    ctx.machine.heap.free(record);
    return found;
}

// The note's bytes (one more than a note can hold tells a longer file),
// or nothing when there is no note or it cannot be read.
std::optional<std::string> read_note(machine::Dos& dos, const std::string& path) {
    machine::DosResult<uint16_t> handle = dos.open(path, 0);
    if (!handle.ok()) return std::nullopt;
    std::array<uint8_t, note_limit + 1> bytes{};
    machine::DosResult<uint16_t> got = dos.read(handle.value, std::span<uint8_t>(bytes));
    dos.close(handle.value);
    if (!got.ok()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data()), got.value);
}

void report_once(Context& ctx, const std::string& path) {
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

enum class Settled { done, later, foreign };

// One step at a time, each from what the files are now, as
// finish_interrupted_swap tells.
Settled settle(Context& ctx, const std::string& directory, const SwapNote& note) {
    machine::Dos& dos = ctx.machine.dos;
    const std::string named = directory + note.destination;
    const std::string old_side = directory + note.old_side;
    const std::string new_side = directory + note.new_side;
    for (int step = 0; step < 4; ++step) {
        const Found d = look_at(ctx, named);
        const Found o = note.old_side.empty() ? Found{} : look_at(ctx, old_side);
        const Found n = look_at(ctx, new_side);
        if (!d.known || !o.known || !n.known) return Settled::later;
        // No side file of the swap's is left: only the note is.
        if (!o.size && !n.size) return Settled::done;
        const bool old_whole = o.size && o.size == note.old_size;
        // Between the renames.
        if (!d.size && old_whole && (!n.size || n.size == note.new_size)) {
            if (!(n.size && dos.rename(new_side, named).ok()) && !dos.rename(old_side, named).ok())
                return Settled::later;
            continue;
        }
        // After them: the new file named, the old one beside it.
        if (d.size == note.new_size && old_whole && !n.size) {
            if (note.kind == SwapKind::save) return Settled::done;
            if (!dos.remove(old_side).ok()) return Settled::later;
            continue;
        }
        // Before them: the new file (whole or in part) never took the name.
        const bool old_named = note.old_size ? d.size == note.old_size : !d.size;
        if (old_named && !o.size && n.size && *n.size <= note.new_size) {
            if (note.kind == SwapKind::save) return Settled::done;
            if (!dos.remove(new_side).ok()) return Settled::later;
            continue;
        }
        // No state a swap leaves: the files are not the ones noted.
        return Settled::foreign;
    }
    return Settled::later;
}

}  // namespace

std::string swap_note_path(std::string_view directory) { return std::string(directory) + std::string(note_name); }

bool note_swap(Context& ctx, const FileBlock& destination, const FileBlock& old_side, const FileBlock& new_side,
               std::optional<uint32_t> new_size, bool durable) {
    machine::Dos& dos = ctx.machine.dos;
    SwapNote note;
    note.destination = display_name(destination);
    note.new_side = display_name(new_side);
    if (!old_side.path().empty()) {
        note.old_side = display_name(old_side);
        note.old_size = look_at(ctx, std::string(destination.path())).size;
        if (!note.old_size) return false;
    }
    if (!new_size) new_size = look_at(ctx, std::string(new_side.path())).size;
    if (!new_size) return false;
    note.new_size = *new_size;

    // A note that is not the system's own, or one still to be followed,
    // stays as it is: a folder holds one note at a time.
    const std::string path = swap_note_path(name_directory(destination));
    if (dos.get_attributes(path).error != machine::dos_error::file_not_found) return false;
    const std::string text = swap_note_text(note);
    machine::DosResult<uint16_t> handle = dos.create(path, 0);
    if (!handle.ok()) return false;
    const bool written =
        dos.write(handle.value, bytes_of(text)).value == text.size() && (!durable || dos.commit(handle.value).ok());
    const bool closed = dos.close(handle.value).ok();
    if (closed && written) return true;
    // A close that failed leaves the handle open; it is closed again (the
    // note goes whatever that close says).
    if (!closed) dos.close(handle.value);
    dos.remove(path);
    return false;
}

void drop_swap_note(Context& ctx, const FileBlock& destination) {
    ctx.machine.dos.remove(swap_note_path(name_directory(destination)));
}

void finish_interrupted_swap(Context& ctx, std::string_view directory) {
    machine::Dos& dos = ctx.machine.dos;
    const std::string path = swap_note_path(directory);
    // A drive fault on the way is the critical-error handler's to note;
    // the operation that asked for the folder goes on from its own status.
    const uint16_t status = ctx.files.file_status;
    const std::optional<std::string> text = read_note(dos, path);
    const std::optional<SwapNote> note = text ? parse_swap_note(*text) : std::nullopt;
    const Settled settled = !text               ? Settled::later
                            : text->empty()     ? Settled::done
                            : note              ? settle(ctx, std::string(directory), *note)
                                                : Settled::foreign;
    if (settled == Settled::done) dos.remove(path);
    ctx.files.file_status = status;
    if (settled == Settled::foreign) report_once(ctx, path);
}

}  // namespace vrx
