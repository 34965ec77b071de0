// The machine's own extensions for files that take another's place: a
// create that takes another file's host mode and owner, and the other
// names the host knows a file by. No DOS call; DOS has neither.
#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host_likeness.h"
#include "platform/machine.h"

namespace vrx::machine {

// What `like` leads to is only looked at: a drive not ready, or no such
// file, gives a plain create, whose own questions are the create's.
DosResult<uint16_t> Dos::create_like(std::string_view path, uint8_t attributes, std::string_view like, ModeOf how) {
    enter();
    dos::Located at = dos::locate(*state_, like, dos::LeafKind::name);
    std::optional<dos::HostLikeness> likeness;
    if (!at.error() && at.path.leaf && !dos::device_named(*at.path.leaf)) {
        const dos::FoundEntry found = dos::find_entry(at);
        if (found.entry && !found.entry->is_directory()) likeness = dos::HostLikeness{found.entry->status, how};
    }
    return create_file(path, attributes, likeness ? &*likeness : nullptr);
}

// No DOS call, so no program's handler expects a critical error from it:
// a drive that is not ready makes it fail at once, and the call that
// follows asks.
DosResult<Dos::Links> Dos::links(std::string_view path) {
    enter();
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {Links::none, at.error()};
    if (!at.path.leaf) return {Links::none, dos_error::file_not_found};
    if (dos::device_named(*at.path.leaf)) return {Links::none, 0};
    if (state_->faults[at.drive_number].not_ready) return {Links::none, dos_error::fail_on_critical_error};
    const dos::HostDrive& host = at.drive->host;
    const std::optional<std::string> directory = host.find_directory(at.path.directory);
    if (!directory) return {Links::none, dos_error::path_not_found};
    if (host.link_text(*directory, *at.path.leaf)) return {Links::symbolic, 0};
    const std::optional<dos::HostEntry> entry = host.find(*directory, *at.path.leaf);
    if (!entry) return {Links::none, dos_error::file_not_found};
    return {entry->status.st_nlink > 1 && !entry->is_directory() ? Links::hard : Links::none, 0};
}

}  // namespace vrx::machine
