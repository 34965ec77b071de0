// The handle table: create, open, close, seek and the file date and time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_stamps.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host_likeness.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

constexpr int host_access[3] = {O_RDONLY, O_WRONLY, O_RDWR};

// Opens a host file beneath the drive root into the handle and makes sure
// it is a regular file. O_NONBLOCK keeps a fifo put there behind our back
// from stalling the open; on a regular file it changes nothing, so it is
// left set. With O_EXCL the open itself makes a new regular file, so
// there is nothing to look at.
bool open_regular(dos::DosState& state, dos::OpenFile& file, const dos::HostDrive& host,
                  const std::string& relative, int flags, mode_t mode, int& host_errno) {
    file.fd.reset(host.open_beneath(relative, flags | O_NOCTTY | O_NONBLOCK, mode));
    if (!file.fd.valid()) {
        host_errno = errno;
        return false;
    }
    file.opened = ++state.opens;
    file.made_new = (flags & O_EXCL) != 0;
    if (file.made_new) return true;
    struct stat st {};
    if (fstat(file.fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        host_errno = EACCES;
        file.fd.reset();
        return false;
    }
    file.inode = std::pair(st.st_dev, st.st_ino);
    return true;
}

bool has_free_handle(dos::DosState& state) {
    for (uint16_t h = 0; h < dos::handle_count; ++h)
        if (!state.handles[h]) return true;
    return false;
}

void apply_stamp(int fd, FileStamp stamp) {
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = dos::host_from_stamp(stamp);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    futimens(fd, times);
}

}  // namespace

DosResult<uint16_t> Dos::add_handle(dos::OpenFile file) {
    for (uint16_t h = 0; h < dos::handle_count; ++h) {
        if (!state_->handles[h]) {
            state_->handles[h] = std::move(file);
            return {h, 0};
        }
    }
    return {0, dos_error::too_many_open_files};
}

DosResult<uint16_t> Dos::named(DosResult<uint16_t> opened, std::string_view path) {
    if (opened.ok()) state_->handles[opened.value]->name = path;
    return opened;
}

std::vector<std::pair<uint16_t, std::string>> Dos::open_handles() const {
    std::vector<std::pair<uint16_t, std::string>> open;
    for (uint16_t h = dos::first_free_handle; h < dos::handle_count; ++h)
        if (state_->handles[h]) open.emplace_back(h, state_->handles[h]->name);
    return open;
}

DosResult<uint16_t> Dos::open(std::string_view path, uint8_t access) {
    enter();
    access &= 0x07;  // the sharing and inheritance bits mean nothing here
    if (access > 2) return {0, dos_error::invalid_access};
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error()) return {0, at.error()};
    if (at.path.leaf)
        if (std::optional<dos::Device> device = dos::device_named(*at.path.leaf))
            return named(open_device(*device, access), path);
    if (!drive_ready(at.drive_number, false)) return {0, dos_error::fail_on_critical_error};
    const dos::HostDrive& host = at.drive->host;
    std::optional<std::string> directory = host.find_directory(at.path.directory);
    if (!directory) return {0, dos_error::path_not_found};
    if (!at.path.leaf) return {0, dos_error::access_denied};  // a directory
    std::optional<dos::HostEntry> entry = host.find(*directory, *at.path.leaf);
    if (!entry) return {0, dos_error::file_not_found};
    if (entry->is_directory()) return {0, dos_error::access_denied};
    if (access != 0 && entry->read_only()) return {0, dos_error::access_denied};
    if (!has_free_handle(*state_)) return {0, dos_error::too_many_open_files};
    int host_errno = 0;
    dos::OpenFile file;
    if (!open_regular(*state_, file, host, dos::join_host(*directory, entry->host_name), host_access[access], 0,
                      host_errno))
        return {0, dos::error_from_errno(host_errno, dos_error::file_not_found)};
    file.drive = at.drive_number;
    file.host_directory = *directory;
    file.access = access;
    file.info = uint16_t(at.drive_number | dos::device_bits::file_not_written);
    file.name = path;
    return add_handle(std::move(file));
}

DosResult<uint16_t> Dos::create(std::string_view path, uint8_t attributes) {
    enter();
    return create_file(path, attributes, nullptr);
}

DosResult<uint16_t> Dos::create_file(std::string_view path, uint8_t attributes, const dos::HostLikeness* like) {
    if (attributes & (file_attribute::volume | file_attribute::directory))
        return {0, dos_error::access_denied};
    dos::Located at = dos::locate(*state_, path, dos::LeafKind::name);
    if (at.error())
        return {0, at.error() == dos_error::file_not_found ? dos_error::path_not_found : at.error()};
    if (!at.path.leaf) return {0, dos_error::path_not_found};
    if (std::optional<dos::Device> device = dos::device_named(*at.path.leaf))
        return named(open_device(*device, 2), path);
    if (!drive_ready(at.drive_number, true)) return {0, dos_error::fail_on_critical_error};
    const dos::HostDrive& host = at.drive->host;
    std::optional<std::string> directory = host.find_directory(at.path.directory);
    if (!directory) return {0, dos_error::path_not_found};
    std::optional<dos::HostEntry> entry = host.find(*directory, *at.path.leaf);
    if (entry && (entry->is_directory() || entry->read_only())) return {0, dos_error::access_denied};
    if (!has_free_handle(*state_)) return {0, dos_error::too_many_open_files};
    std::string name = entry ? entry->host_name : dos::host_name_for(*at.path.leaf);
    int host_errno = 0;
    dos::OpenFile file;
    // A name the listing lacks is made new; should a file have come in
    // meanwhile, it is truncated as any existing one.
    const std::string relative = dos::join_host(*directory, name);
    const mode_t mode = dos::creation_mode(like);
    bool opened = !entry && open_regular(*state_, file, host, relative, O_RDWR | O_CREAT | O_EXCL, mode, host_errno);
    if (!opened && (entry || host_errno == EEXIST))
        opened = open_regular(*state_, file, host, relative, O_RDWR | O_CREAT | O_TRUNC, mode, host_errno);
    if (!opened) return {0, dos::error_from_errno(host_errno, dos_error::path_not_found)};
    if (like) dos::take_likeness(file.fd.get(), *like, file.made_new);
    if (attributes & file_attribute::read_only) {
        // The new file is read-only from now on; this handle may still write.
        struct stat st {};
        if (fstat(file.fd.get(), &st) == 0) fchmod(file.fd.get(), st.st_mode & ~mode_t(0222));
    }
    file.drive = at.drive_number;
    file.host_directory = *directory;
    file.access = 2;
    file.info = uint16_t(at.drive_number | dos::device_bits::file_not_written);
    file.name = path;
    return add_handle(std::move(file));
}

// An injected close fault is checked before anything is done, so the
// handle stays open when the close fails and the program may close again.
DosStatus Dos::close(uint16_t handle) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {dos_error::invalid_handle};
    if (file->fd.valid()) {
        // A file written through the handle has its directory entry
        // written back at the close.
        bool written = !(file->info & dos::device_bits::file_not_written);
        if (!drive_ready(file->drive, written)) return {dos_error::fail_on_critical_error};
        if (state_->closes[file->drive].faults_next(state_->faults[file->drive]) &&
            !close_fault_passes(file->drive))
            return {dos_error::fail_on_critical_error};
        // The entry has handed the gathered writes over; what is still
        // gathered met a host fault the program gave up on.
        if (file->behind.size != 0) return {dos_error::fail_on_critical_error};
        give_back_reserve(*file);
        if (file->stamp) apply_stamp(file->fd.get(), *file->stamp);
    }
    state_->buffers.give(std::move(file->ahead.bytes));
    state_->buffers.give(std::move(file->behind.bytes));
    state_->handles[handle].reset();
    return {};
}

// A file's data and its directory entry on the disk; a host that cannot
// write them back meets a write fault, as DOS does when its buffers fail.
DosStatus Dos::commit(uint16_t handle) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {dos_error::invalid_handle};
    if (file->device) return {};
    if (file->behind.size != 0) return {dos_error::fail_on_critical_error};  // see close
    for (;;) {
        if (!drive_ready(file->drive, true)) return {dos_error::fail_on_critical_error};
        dos::DriveState* drive = state_->drive(file->drive);
        const int synced = drive ? drive->host.sync_file(file->fd.get()) : (::fsync(file->fd.get()) == 0 ? 0 : errno);
        if (synced == 0 && (!drive || drive->host.sync_directory(file->host_directory) == 0)) return {};
        CriticalAction action = critical_error(true, false, file->drive, critical_error::write_fault);
        if (action == CriticalAction::fail) return {dos_error::fail_on_critical_error};
        if (action == CriticalAction::ignore) return {};
    }
}

// Only a seek from the end looks at the host file, for its length.
DosResult<uint32_t> Dos::seek(uint16_t handle, int32_t offset, uint8_t whence) {
    enter(Looks::nothing);
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    if (whence > 2) return {0, dos_error::invalid_function};
    if (file->device) return {0, 0};
    if (whence == 2) hand_over_file(*file, true);
    return dos::seek_file(*file, offset, whence);
}

DosResult<FileStamp> Dos::get_file_stamp(uint16_t handle) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {{}, dos_error::invalid_handle};
    if (file->device) return {{}, dos_error::invalid_function};
    if (file->stamp) return {*file->stamp, 0};
    struct stat st {};
    if (fstat(file->fd.get(), &st) != 0) return {{}, dos_error::access_denied};
    return {dos::stamp_from_host(st.st_mtim.tv_sec), 0};
}

DosStatus Dos::set_file_stamp(uint16_t handle, FileStamp stamp) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {dos_error::invalid_handle};
    if (file->device) return {dos_error::invalid_function};
    if (!drive_ready(file->drive, true)) return {dos_error::fail_on_critical_error};
    file->stamp = stamp;
    apply_stamp(file->fd.get(), stamp);
    return {};
}

}  // namespace vrx::machine
