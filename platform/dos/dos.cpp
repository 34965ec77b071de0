// The DOS services: construction, the drive map, the current drive, and how
// a path is located on a drive.
#include "platform/dos/dos.h"

#include <sys/resource.h>

#include <cerrno>

#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// Handles 0 to 4 as DOS opens them for a program: the console three times
// (for a console program, the host's standard descriptors), AUX and PRN.
dos::OpenFile standard_handle(uint16_t number) {
    dos::OpenFile file;
    switch (number) {
    case 0: case 1: case 2:
        file.device = dos::Device::con;
        file.console_in = 0;
        file.console_out = number == 2 ? 2 : 1;
        break;
    case 3: file.device = dos::Device::aux; break;
    default: file.device = dos::Device::prn; break;
    }
    file.info = dos::device_info(*file.device);
    return file;
}

char upper_letter(char letter) { return letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter; }

// The host directory as a drive's root; the error names the drive.
std::optional<dos::HostDrive> open_root(dos::DosState& state, char letter, const std::string& host_root,
                                        std::string& error) {
    std::optional<dos::HostDrive> host = dos::HostDrive::open(host_root, error, state.shared_listings());
    if (!host) error = std::string(1, letter) + ": " + error;
    return host;
}

// The host may limit the size of the files this process writes; no space
// set aside covers a write past that limit, so such writes are never
// gathered, and the one that meets the limit is told so.
uint64_t host_file_size_limit() {
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return uint64_t(limit.rlim_cur);
}

}  // namespace

Dos::Dos(Machine& machine)
    : machine_(machine), state_(std::make_unique<State>()), file_size_limit_(host_file_size_limit()) {
    for (uint16_t h = 0; h < dos::first_free_handle; ++h) state_->handles[h] = standard_handle(h);
}

// The program's end closes what it left open, as DOS does: its gathered
// writes reach the host and the space set aside is given back.
Dos::~Dos() {
    for (std::optional<dos::OpenFile>& file : state_->handles) {
        if (!file || file->device) continue;
        hand_over(*file, true);
        give_back_reserve(*file);
    }
}

bool Dos::keeps_listings() const { return state_->listings && state_->listings->cached() != 0; }

void Dos::forget_listings() {
    if (state_->listings) state_->listings->forget();
}

bool Dos::map_drive(char letter, const std::string& host_root, std::string& error) {
    letter = upper_letter(letter);
    if (letter < 'A' || letter > 'Z') {
        error = std::string("no drive ") + letter + ":";
        return false;
    }
    std::optional<dos::HostDrive> host = open_root(*state_, letter, host_root, error);
    if (!host) return false;
    auto drive = std::make_unique<dos::DriveState>();
    drive->host = std::move(*host);
    drive->host.take_changes_once_per(&state_->host_looks);
    state_->drives[letter - 'A'] = std::move(drive);
    return true;
}

bool Dos::change_diskette(char letter, const std::string& host_root, std::string& error) {
    letter = upper_letter(letter);
    const uint8_t number = uint8_t(letter - 'A');
    if (letter < 'A' || letter > 'Z' || !state_->drive(number)) {
        error = std::string("no drive ") + letter + ":";
        return false;
    }
    std::optional<dos::HostDrive> host = open_root(*state_, letter, host_root, error);
    if (!host) return false;
    take_new_host(number, std::move(*host));
    return true;
}

// The drive's state stays where it is: a service that located a path on
// it may be asking the user (a critical error) while a diskette is
// changed, and goes on with the new one. A journal the drive keeps goes on
// with the new folder.
void Dos::take_new_host(uint8_t number, dos::HostDrive host) {
    dos::DriveState& drive = *state_->drive(number);
    drive.host = std::move(host);
    drive.host.take_changes_once_per(&state_->host_looks);
    drive.current_directory.clear();
    for (dos::Search& search : state_->searches)
        if (search.cookie != 0 && search.drive == number) search = dos::Search{};
    for (auto& handle : state_->handles)
        if (handle && !handle->device && handle->drive == number) handle->ahead.drop();
    if (state_->freed_name && state_->freed_name->drive == number) state_->freed_name.reset();
    if (drive.journal && drive.journal->begun()) begin_journal(number);
}

DriveFaults& Dos::faults(char letter) {
    letter = upper_letter(letter);
    if (letter < 'A' || letter > 'Z') letter = 'A';
    return state_->faults[letter - 'A'];
}

uint8_t Dos::select_drive(uint8_t drive) {
    enter(Looks::nothing);
    if (state_->drive(drive)) state_->current_drive = drive;
    return dos::drive_count;
}

uint8_t Dos::current_drive() const { return state_->current_drive; }

namespace dos {

Located locate(DosState& state, std::string_view path, LeafKind kind) {
    Located out;
    DrivePart part = split_drive(path, state.current_drive);
    out.drive_number = part.drive;
    out.drive = state.drive(part.drive);
    if (!out.drive) {
        out.path.error = dos_error::path_not_found;
        return out;
    }
    out.path = resolve_path(part.rest, out.drive->current_directory, kind);
    return out;
}

uint16_t error_from_errno(int host_errno, uint16_t not_found) {
    switch (host_errno) {
    case ENOENT: case ENOTDIR: return not_found;
    case EMFILE: case ENFILE: return dos_error::too_many_open_files;
    case ENOMEM: return dos_error::insufficient_memory;
    default: return dos_error::access_denied;  // EXDEV (outside the drive), EACCES, EEXIST, ...
    }
}

std::string host_name_for(const FcbName& name) {
    std::string host = display_name(name);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return host;
}

std::string directory_text(const std::vector<FcbName>& directory) {
    std::string text;
    for (const FcbName& name : directory) {
        if (!text.empty()) text.push_back('\\');
        text += display_name(name);
    }
    return text;
}

}  // namespace dos

}  // namespace vrx::machine
