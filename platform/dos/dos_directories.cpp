// Directory services: change, get, make and remove directory.
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

// Changes, reports, makes and removes directories, with each drive's current directory kept as a
// list of DOS names in its DriveState. The calls that take a path have locate split it, settle
// what the names alone can decide, and ask drive_ready before they search the host. That order
// matters because a diskette can be changed while the not-ready question is open, and a host path
// found earlier could belong to the old one. A new current directory is stored last, so a failed
// change leaves the old one in place.
DosStatus Dos::change_directory(std::string_view path) {
    enter();
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::directory);
    if (at.error()) return {at.error()};
    if (dos::directory_text(at.path.directory).size() > dos::max_directory_text)
        return {dos_error::path_not_found};
    if (!drive_ready(at.drive_number, false)) return {dos_error::fail_on_critical_error};
    if (!at.drive->host.find_directory(at.path.directory)) return {dos_error::path_not_found};
    at.drive->current_directory = at.path.directory;
    return {};
}

DosResult<std::string> Dos::current_directory(uint8_t drive) {
    enter();
    // Callers count drives from 1 with 0 for the current one, the state counts from 0: 3 becomes
    // 2, which is C.
    uint8_t number = drive == 0 ? state_->current_drive : uint8_t(drive - 1);
    dos::DriveState* state = state_->drive(number);
    if (!state) return {{}, dos_error::invalid_drive};
    return {dos::directory_text(state->current_directory), 0};
}

DosStatus Dos::make_directory(std::string_view path) {
    enter();
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {dos_error::path_not_found};
    if (!at.path.leaf) return {dos_error::access_denied};
    if (dos::device_named(*at.path.leaf)) return {dos_error::access_denied};
    std::vector<dos::FcbName> full = at.path.directory;
    full.push_back(*at.path.leaf);
    // The same limit as in change_directory, so no directory is made here that could not be
    // entered afterwards.
    if (dos::directory_text(full).size() > dos::max_directory_text) return {dos_error::path_not_found};
    if (!drive_ready(at.drive_number, true)) return {dos_error::fail_on_critical_error};
    const dos::HostDrive& host = at.drive->host;
    std::optional<std::string> parent = host.find_directory(at.path.directory);
    if (!parent) return {dos_error::path_not_found};
    // A file of that name blocks the new directory just as a directory does.
    if (host.find(*parent, *at.path.leaf)) return {dos_error::access_denied};
    int host_errno = host.make_directory(*parent, dos::host_name_for(*at.path.leaf));
    return {host_errno ? dos::error_from_errno(host_errno, dos_error::path_not_found) : uint16_t(0)};
}

// A directory that is some drive's current directory cannot go (error 16);
// nor can one that still holds anything on the host, even names DOS does
// not show.
DosStatus Dos::remove_directory(std::string_view path) {
    enter();
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {dos_error::path_not_found};
    if (!at.path.leaf) {
        if (at.path.directory.empty()) return {dos_error::access_denied};  // the root
        // The path named a directory without a last name of its own. Its last part becomes the
        // leaf so that the parent can be searched: {DATA, LIB} turns into {DATA} and LIB.
        at.path.leaf = at.path.directory.back();
        at.path.directory.pop_back();
    }
    std::vector<dos::FcbName> full = at.path.directory;
    full.push_back(*at.path.leaf);
    // Only an exact match is caught here. A parent of the current directory goes on to the host,
    // which refuses it because it is not empty.
    if (full == at.drive->current_directory) return {dos_error::current_directory};
    if (!drive_ready(at.drive_number, true)) return {dos_error::fail_on_critical_error};
    const dos::HostDrive& host = at.drive->host;
    std::optional<std::string> parent = host.find_directory(at.path.directory);
    if (!parent) return {dos_error::path_not_found};
    std::optional<dos::HostEntry> entry = host.find(*parent, *at.path.leaf);
    if (!entry || !entry->is_directory()) return {dos_error::path_not_found};
    int host_errno = host.remove(*parent, entry->host_name, true);
    return {host_errno ? dos::error_from_errno(host_errno, dos_error::path_not_found) : uint16_t(0)};
}

}  // namespace vrx::machine
