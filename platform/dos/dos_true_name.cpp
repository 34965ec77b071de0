// The true-name service: the one canonical spelling of a path, so that two
// names typed differently can be told to be the same file, and where the
// host's symbolic links lead inside the drive.
//
// Example, C:\DATA current, the drive's host directory holding
//   data/plan.pal -> pals/real.pal     data/pals/real.pal
//   data/old.pal  -> ../outside.pal    (out of the drive)
//   work          -> data              (a directory)
//   "plan.pal"        -> "C:\DATA\PALS\REAL.PAL"
//   "\work\plan.pal"  -> "C:\DATA\PALS\REAL.PAL"
//   "\work\x.pal"     -> "C:\DATA\X.PAL"
//   "old.pal"         -> "C:\DATA\OLD.PAL"  (not followed)
#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// A link leading to a link goes on; a loop or a longer chain stops here.
constexpr int link_hops = 8;

// A place on a drive: its directory by DOS names and by host path, and
// the name in it (none: the directory itself).
struct Place {
    std::vector<dos::FcbName> directory;
    std::string host_directory;
    std::optional<dos::FcbName> leaf;
};

// The DOS names of the directory a host path leads to, when DOS finds that
// very directory by them from the root (each an 8.3 name, the spelling DOS
// sees, no link on the way).
std::optional<std::vector<dos::FcbName>> real_dos_directory(const dos::HostDrive& host, const std::string& relative,
                                                            std::string& real) {
    const std::optional<std::string> path = host.real_directory(relative);
    if (!path) return std::nullopt;
    std::vector<dos::FcbName> names;
    for (size_t at = 0; at < path->size();) {
        const size_t slash = std::min(path->find('/', at), path->size());
        const std::optional<dos::FcbName> name = dos::parse_name(std::string_view(*path).substr(at, slash - at));
        if (!name) return std::nullopt;
        names.push_back(*name);
        at = slash + 1;
    }
    if (host.find_directory(names) != path) return std::nullopt;
    real = *path;
    return names;
}

// One step along a link: where the place's name leads, when it is a link
// inside the drive and DOS can name what it leads to. A file there must
// be spelt as DOS writes names, or be missing with no other spelling, so
// that a file DOS writes under the name is the one the link leads to.
std::optional<Place> follow(const dos::HostDrive& host, const Place& at) {
    const std::optional<std::string> text = host.link_text(at.host_directory, *at.leaf);
    if (!text || text->front() == '/') return std::nullopt;
    Place next;
    if (std::optional<std::vector<dos::FcbName>> directory =
            real_dos_directory(host, dos::join_host(at.host_directory, *text), next.host_directory)) {
        next.directory = *directory;
        return next;  // a directory
    }
    const size_t slash = text->rfind('/');
    const std::string last = slash == std::string::npos ? *text : text->substr(slash + 1);
    const std::string parent = slash == std::string::npos ? at.host_directory
                                                          : dos::join_host(at.host_directory, text->substr(0, slash));
    const std::optional<std::vector<dos::FcbName>> directory = real_dos_directory(host, parent, next.host_directory);
    next.leaf = dos::parse_name(last);
    if (!directory || !next.leaf || dos::host_name_for(*next.leaf) != last) return std::nullopt;
    const std::optional<dos::HostEntry> there = host.find(next.host_directory, *next.leaf);
    if (there ? there->host_name != last || there->is_directory()
              : host.has_host_names(next.host_directory, *next.leaf))
        return std::nullopt;
    next.directory = *directory;
    return next;
}

}  // namespace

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
    const dos::HostDrive& host = drive->host;
    const std::optional<std::string> directory = host.find_directory(at.path.directory);
    if (!directory) return {{}, dos_error::path_not_found};
    Place place{at.path.directory, *directory, at.path.leaf};
    if (std::optional<std::vector<dos::FcbName>> real = real_dos_directory(host, *directory, place.host_directory))
        place.directory = *real;
    for (int hop = 0; place.leaf && hop < link_hops; ++hop) {
        std::optional<Place> next = follow(host, place);
        if (!next) break;
        place = *next;
    }
    std::string name = letter + ":\\" + dos::directory_text(place.directory);
    if (place.leaf) {
        if (!place.directory.empty()) name += '\\';
        name += dos::display_name(*place.leaf);
    }
    return {name, 0};
}

}  // namespace vrx::machine
