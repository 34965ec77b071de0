// The thin layer over DOS for drives, directories and disk space.
#include <cctype>

#include "lib/files/file_access.h"
#include "lib/files/files_context.h"

namespace vrx {

char current_drive_letter(FilesContext& ctx) { return char('A' + ctx.machine.dos.current_drive()); }

int select_drive(FilesContext& ctx, int drive) {
    return ctx.machine.dos.select_drive(uint8_t(drive));
}

uint32_t disk_space(FilesContext& ctx, char drive_letter, uint32_t& capacity) {
    capacity = 0;
    auto free = ctx.machine.dos.disk_free(uint8_t(drive_letter & 0x1F));
    if (!free.ok()) return 0;
    // Bytes per cluster are kept to 16 bits, as the figures were on DOS.
    uint16_t cluster = uint16_t(free.value.sectors_per_cluster * free.value.bytes_per_sector);
    capacity = uint32_t(cluster) * free.value.total_clusters;
    return uint32_t(cluster) * free.value.free_clusters;
}

int change_directory(FilesContext& ctx, std::string_view path) {
    return ctx.machine.dos.change_directory(path).ok() ? 1 : 0;
}

int get_directory(FilesContext& ctx, int drive, std::string& out) {
    auto dir = ctx.machine.dos.current_directory(uint8_t(drive));
    out = dir.ok() ? dir.value : std::string();
    return dir.ok() ? 1 : 0;
}

int make_directory(FilesContext& ctx, std::string_view path) {
    return ctx.machine.dos.make_directory(path).ok() ? 1 : 0;
}

int remove_directory(FilesContext& ctx, std::string_view path) {
    return ctx.machine.dos.remove_directory(path).ok() ? 1 : 0;
}

// Whether a path names a directory, found by changing into it and back, so
// the drive's current directory is the same afterwards.
int is_directory(FilesContext& ctx, std::string_view path) {
    if (path.empty()) return 1;
    bool has_drive = path.size() >= 2 && std::isalpha(uint8_t(path[0])) && path[1] == ':';
    if (path == "\\" || (has_drive && (path.size() == 2 || (path.size() == 3 && path[2] == '\\'))))
        return 1;
    int drive = has_drive ? (std::toupper(uint8_t(path[0])) - 'A' + 1) : 0;
    std::string saved;
    get_directory(ctx, drive, saved);
    std::string target(path);
    if (!target.empty() && target.back() == '\\') target.pop_back();
    if (!change_directory(ctx, target)) return 0;
    std::string back = has_drive ? std::string(path.substr(0, 2)) + "\\" + saved : "\\" + saved;
    change_directory(ctx, back);
    return 1;
}

}  // namespace vrx
