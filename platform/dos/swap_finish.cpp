// Writing a swap's note to the disk and acting on one.
#include "platform/dos/swap_finish.h"

#include <array>
#include <span>

#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr size_t note_limit = 128;  // six lines of at most 12 characters, and their ends

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The note's bytes (one more than a note can hold tells a longer file),
// or nothing when there is no note (`absent`) or it cannot be read.
std::optional<std::string> read_note(Dos& dos, const std::string& path, bool& absent) {
    DosResult<uint16_t> handle = dos.open(path, 0);
    absent = handle.error == dos_error::file_not_found || handle.error == dos_error::path_not_found;
    if (!handle.ok()) return std::nullopt;
    std::array<uint8_t, note_limit + 1> bytes{};
    DosResult<uint16_t> got = dos.read(handle.value, std::span<uint8_t>(bytes));
    dos.close(handle.value);
    if (!got.ok()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data()), got.value);
}

// One step at a time, each from what the files are now, as finish_swap
// tells.
SwapFinish settle(Machine& m, const std::string& directory, const SwapNote& note) {
    Dos& dos = m.dos;
    const std::string named = directory + note.destination;
    const std::string old_side = directory + note.old_side;
    const std::string new_side = directory + note.new_side;
    for (int step = 0; step < 4; ++step) {
        const FoundFile d = find_file(m, named);
        const FoundFile o = note.old_side.empty() ? FoundFile{} : find_file(m, old_side);
        const FoundFile n = find_file(m, new_side);
        if (!d.known || !o.known || !n.known) return SwapFinish::later;
        // No side file of the swap's is left: only the note is.
        if (!o.size && !n.size) return SwapFinish::done;
        const bool old_whole = o.size && o.size == note.old_size;
        // Between the renames.
        if (!d.size && old_whole && (!n.size || n.size == note.new_size)) {
            if (!(n.size && dos.rename_back(new_side, named).ok()) && !dos.rename_back(old_side, named).ok())
                return SwapFinish::later;
            continue;
        }
        // After them: the new file named, the old one beside it.
        if (d.size == note.new_size && old_whole && !n.size) {
            if (note.kind == SwapKind::save) return SwapFinish::done;
            if (!dos.remove(old_side).ok()) return SwapFinish::later;
            continue;
        }
        // Before them: the new file (whole or in part) never took the name.
        const bool old_named = note.old_size ? d.size == note.old_size : !d.size;
        if (old_named && !o.size && n.size && *n.size <= note.new_size) {
            if (note.kind == SwapKind::save) return SwapFinish::done;
            if (!dos.remove(new_side).ok()) return SwapFinish::later;
            continue;
        }
        // No state a swap leaves: the files are not the ones noted.
        return SwapFinish::foreign;
    }
    return SwapFinish::later;
}

}  // namespace

FoundFile find_file(Machine& m, const std::string& path) {
    Dos& dos = m.dos;
    const FarPtr record = m.heap.allocate(find_record::size);
    if (record.is_null()) return {false, std::nullopt};
    const FarPtr before = dos.transfer_address();
    dos.set_transfer_address(record);
    const uint16_t error = dos.find_first(path, 0).error;
    FoundFile found{error == 0, std::nullopt};
    if (error == 0) found.size = m.memory.read32(record.plus(find_record::file_size));
    if (error == dos_error::file_not_found || error == dos_error::path_not_found) found.known = true;
    dos.set_transfer_address(before);
    m.heap.free(record);
    return found;
}

bool write_swap_note(Machine& m, std::string_view directory, const SwapNote& note, bool durable) {
    Dos& dos = m.dos;
    // A note that is not the system's own, or one still to be followed,
    // stays as it is: a folder holds one note at a time.
    const std::string path = swap_note_path(directory);
    if (dos.get_attributes(path).error != dos_error::file_not_found) return false;
    const std::string text = swap_note_text(note);
    DosResult<uint16_t> handle = dos.create(path, 0);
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

SwapFinish finish_swap(Machine& m, std::string_view directory) {
    const std::string path = swap_note_path(directory);
    bool absent = false;
    const std::optional<std::string> text = read_note(m.dos, path, absent);
    if (absent) return SwapFinish::done;
    const std::optional<SwapNote> note = text ? parse_swap_note(*text) : std::nullopt;
    const SwapFinish finished = !text           ? SwapFinish::later
                                : text->empty() ? SwapFinish::done
                                : note          ? settle(m, std::string(directory), *note)
                                                : SwapFinish::foreign;
    if (finished == SwapFinish::done) m.dos.remove(path);
    return finished;
}

}  // namespace vrx::machine
