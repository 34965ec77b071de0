// The true-name service: the one canonical spelling of a path, so that two
// names typed differently can be told to be the same file.
#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

// "c:" alone names the drive's current directory, as DOS reads it; every
// other path is resolved as a file name would be for an open.
DosResult<std::string> Dos::true_name(std::string_view path) {
    enter();
    dos::DrivePart part = dos::split_drive(path, state_->current_drive);
    dos::DriveState* drive = state_->drive(part.drive);
    if (!drive || path.empty()) return {{}, dos_error::path_not_found};
    dos::Located at;
    at.drive_number = part.drive;
    at.drive = drive;
    if (part.rest.empty()) at.path.directory = drive->current_directory;
    else at.path = dos::resolve_path(part.rest, drive->current_directory, dos::LeafKind::name);
    if (at.error()) return {{}, at.error()};
    std::string letter(1, char('A' + at.drive_number));
    if (at.path.leaf && dos::device_named(*at.path.leaf)) {
        dos::FcbName device = *at.path.leaf;  // "PRN.TXT" is the printer: "C:/PRN"
        std::fill(device.begin() + 8, device.end(), ' ');
        return {letter + ":/" + dos::display_name(device), 0};
    }
    if (!drive_ready(at.drive_number, false)) return {{}, dos_error::fail_on_critical_error};
    if (!drive->host.find_directory(at.path.directory)) return {{}, dos_error::path_not_found};
    std::string name = letter + ":\\" + dos::directory_text(at.path.directory);
    if (at.path.leaf) {
        if (!at.path.directory.empty()) name += '\\';
        name += dos::display_name(*at.path.leaf);
    }
    return {name, 0};
}

}  // namespace vrx::machine
