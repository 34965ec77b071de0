// Writing, dropping and acting on a copy's swap note.
#include "lib/files/copy_swap.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lib/files/file_names.h"

namespace vrx {

namespace {

constexpr std::string_view note_name = "COPYSWAP.$$$";

std::string note_path(std::string_view directory) { return std::string(directory) + std::string(note_name); }

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The note's names (three, or fewer when a stop cut its writing short,
// before the copy began), or nothing when there is no note.
std::optional<std::vector<std::string>> read_note(machine::Dos& dos, const std::string& path) {
    std::vector<std::string> names;
    machine::DosResult<uint16_t> handle = dos.open(path, 0);
    if (!handle.ok()) return std::nullopt;
    std::array<uint8_t, 128> bytes{};
    machine::DosResult<uint16_t> got = dos.read(handle.value, std::span<uint8_t>(bytes));
    dos.close(handle.value);
    std::string line;
    for (uint16_t i = 0; got.ok() && i < got.value; ++i) {
        const char c = char(bytes[i]);
        if (c == '\n') {
            names.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return names;
}

}  // namespace

bool note_copy_swap(Context& ctx, const FileBlock& destination, const FileBlock& old_side,
                    const FileBlock& copy_side) {
    machine::Dos& dos = ctx.machine.dos;
    const std::string path = note_path(name_directory(destination));
    const std::string text =
        display_name(destination) + "\r\n" + display_name(old_side) + "\r\n" + display_name(copy_side) + "\r\n";
    machine::DosResult<uint16_t> handle = dos.create(path, 0);
    if (!handle.ok()) return false;
    const bool written = dos.write(handle.value, bytes_of(text)).value == text.size() && dos.commit(handle.value).ok();
    if (dos.close(handle.value).ok() && written) return true;
    dos.remove(path);
    return false;
}

void drop_copy_swap(Context& ctx, const FileBlock& destination) {
    ctx.machine.dos.remove(note_path(name_directory(destination)));
}

void finish_interrupted_copy(Context& ctx, std::string_view directory) {
    machine::Dos& dos = ctx.machine.dos;
    const std::string path = note_path(directory);
    const std::optional<std::vector<std::string>> note = read_note(dos, path);
    if (!note) return;
    const std::vector<std::string>& names = *note;
    if (names.size() == 3) {
        const std::string named = std::string(directory) + names[0];
        const std::string old_side = std::string(directory) + names[1];
        const std::string copy_side = std::string(directory) + names[2];
        // The old file under its side name and none under the name: the
        // swap was under way, so the copy was whole.
        const bool swapping = !dos.get_attributes(named).ok() && dos.get_attributes(old_side).ok();
        if (swapping && !dos.rename(copy_side, named).ok() && !dos.rename(old_side, named).ok())
            return;  // the note stays for another try
        if (dos.get_attributes(named).ok()) dos.remove(old_side);
        dos.remove(copy_side);  // a copy that never took the name; its source is whole
    }
    dos.remove(path);
}

}  // namespace vrx
