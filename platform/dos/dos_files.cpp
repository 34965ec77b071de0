// Services on files by name: delete, rename and the attributes.
#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace dos {

FoundEntry find_entry(const Located& at) {
    FoundEntry out;
    std::optional<std::string> directory = at.drive->host.find_directory(at.path.directory);
    if (!directory) {
        out.error = dos_error::path_not_found;
        return out;
    }
    out.directory = *directory;
    out.entry = at.drive->host.find(*directory, *at.path.leaf);
    if (!out.entry) out.error = dos_error::file_not_found;
    return out;
}

}  // namespace dos

using dos::FoundEntry;
using dos::find_entry;

DosStatus Dos::remove(std::string_view path) {
    enter();
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {at.error()};
    if (!at.path.leaf) return {dos_error::file_not_found};
    if (dos::device_named(*at.path.leaf)) return {dos_error::access_denied};
    if (!drive_ready(at.drive_number, true)) return {dos_error::fail_on_critical_error};
    FoundEntry found = find_entry(at);
    if (found.error) return {found.error};
    if (found.entry->is_directory() || found.entry->read_only()) return {dos_error::access_denied};
    // A file deleted while a handle still has it open (a copy's side file
    // whose close failed) gives back at once what was set aside past its
    // end: the handle keeps only the bytes until it is closed.
    give_back_reserves(uint64_t(found.entry->status.st_dev), uint64_t(found.entry->status.st_ino));
    int host_errno = at.drive->host.remove(found.directory, found.entry->host_name, false);
    if (host_errno) return {dos::error_from_errno(host_errno, dos_error::file_not_found)};
    return {};
}

// Files may move to another directory of the same drive; a directory keeps
// its parent and only changes its name. A target name that any host entry
// already answers to is refused, even one DOS cannot see (a dangling link,
// a fifo): the user's entry stays as it was.
//
// A name takes the host spelling it had when the rename before this one
// took a file away from it: a save or a copy moves the old version aside
// and renames the new one in, and the name stays as the host spelt it
// ("Tofc" stays "Tofc"). Any other new name is written in lower case.
// Such a name is refused only for an entry DOS sees there: one it cannot
// see under another case ("SHOW.PAL", a fifo, beside "show.pal") stood
// beside the file before, and stays as it was, so the new version (or the
// old one put back) has the name it had.
DosStatus Dos::rename(std::string_view from, std::string_view to) { return rename_entry(from, to, false); }

DosStatus Dos::rename_back(std::string_view from, std::string_view to) { return rename_entry(from, to, true); }

DosStatus Dos::rename_entry(std::string_view from, std::string_view to, bool name_freed_before) {
    enter();
    dos::Located source = dos::locate(*state_, from, dos::LeafKind::name);
    if (source.error()) return {source.error()};
    dos::Located target = dos::locate(*state_, to, dos::LeafKind::name);
    if (target.error())
        return {target.error() == dos_error::file_not_found ? dos_error::access_denied : target.error()};
    if (source.drive_number != target.drive_number) return {dos_error::not_same_device};
    if (!source.path.leaf) return {dos_error::file_not_found};
    if (!target.path.leaf) return {dos_error::access_denied};
    if (dos::device_named(*source.path.leaf) || dos::device_named(*target.path.leaf))
        return {dos_error::access_denied};
    if (!drive_ready(source.drive_number, true)) return {dos_error::fail_on_critical_error};
    FoundEntry found = find_entry(source);
    if (found.error) return {found.error};
    const dos::HostDrive& host = source.drive->host;
    std::optional<std::string> to_directory = host.find_directory(target.path.directory);
    if (!to_directory) return {dos_error::path_not_found};
    if (found.entry->is_directory() && *to_directory != found.directory) return {dos_error::access_denied};
    std::optional<dos::FreedName>& freed = state_->freed_name;
    const bool spelt_before = freed && freed->drive == target.drive_number && freed->directory == *to_directory &&
                              freed->name == *target.path.leaf;
    if (spelt_before || name_freed_before ? host.find(*to_directory, *target.path.leaf).has_value()
                                          : host.has_host_names(*to_directory, *target.path.leaf))
        return {dos_error::access_denied};
    int host_errno = host.rename(found.directory, found.entry->host_name, *to_directory,
                                 spelt_before ? freed->host_name : dos::host_name_for(*target.path.leaf));
    if (host_errno) return {dos::error_from_errno(host_errno, dos_error::path_not_found)};
    freed = dos::FreedName{source.drive_number, found.directory, *source.path.leaf, found.entry->host_name};
    return {};
}

DosResult<uint8_t> Dos::get_attributes(std::string_view path) {
    enter();
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {0, at.error()};
    if (!at.path.leaf) return {0, dos_error::file_not_found};
    if (!drive_ready(at.drive_number, false)) return {0, dos_error::fail_on_critical_error};
    FoundEntry found = find_entry(at);
    if (found.error) return {0, found.error};
    return {dos::attributes_of(*found.entry), 0};
}

// Of the attributes only read-only is kept (as the host's write
// permission); hidden, system and archive are accepted and not kept.
DosStatus Dos::set_attributes(std::string_view path, uint8_t attributes) {
    enter();
    if (attributes & (file_attribute::volume | file_attribute::directory) ||
        attributes & 0xC0)
        return {dos_error::access_denied};
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {at.error()};
    if (!at.path.leaf) return {dos_error::file_not_found};
    if (!drive_ready(at.drive_number, true)) return {dos_error::fail_on_critical_error};
    FoundEntry found = find_entry(at);
    if (found.error) return {found.error};
    if (found.entry->is_directory()) return {dos_error::access_denied};
    mode_t mode = found.entry->status.st_mode & 07777;
    if (attributes & file_attribute::read_only) mode &= ~mode_t(0222);
    else mode |= S_IWUSR;
    int host_errno = at.drive->host.change_mode(dos::join_host(found.directory, found.entry->host_name), mode);
    return {host_errno ? dos::error_from_errno(host_errno, dos_error::file_not_found) : uint16_t(0)};
}

}  // namespace vrx::machine
