// Gathering a run of writes into one host write: where the host sets the
// space aside first, and when the run is handed over.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// Sets space aside for [at, at + count): extending the run's reservation a
// step at a time, or, near a full disk, only as far as the write needs.
// False when the host has no room (or cannot set space aside at all).
bool reserve(dos::OpenFile& file, uint64_t at, size_t count) {
    dos::WriteBehind& run = file.behind;
    const uint64_t end = at + count;
    if (at >= run.reserved_from && end <= run.reserved_to) return true;
    const bool extends = run.reserved_to > run.reserved_from && at >= run.reserved_from && at <= run.reserved_to;
    const uint64_t from = extends ? run.reserved_to : at;
    for (uint64_t to : {std::max(end, from + dos::WriteBehind::reserve_step), end}) {
        int result;
        do {
            result = ::fallocate(file.fd.get(), FALLOC_FL_KEEP_SIZE, off_t(from), off_t(to - from));
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            if (errno == EOPNOTSUPP || errno == ENOSYS) run.host_cannot_reserve = true;
            if (errno != ENOSPC && errno != EDQUOT) return false;
            continue;
        }
        if (!extends) run.reserved_from = at;
        run.reserved_to = to;
        run.reserved_past = std::max(run.reserved_past, to);
        return true;
    }
    return false;
}

// A run that filled its buffer belongs to a stream of writes: the host
// starts writing it to the disk now, while the program writes the rest,
// so that a commit at the end waits only for the last of it. This is no
// promise that anything is on the disk (only a commit is); a host that
// cannot do it leaves the bytes to its own write-back.
void start_writeback(const dos::OpenFile& file, uint64_t from, size_t count) {
    (void)::sync_file_range(file.fd.get(), off_t(from), off_t(count), SYNC_FILE_RANGE_WRITE);
}

}  // namespace

// Only plain writes on a drive with no injected write faults, within the
// host's limit on file sizes, are gathered: an injected fault or the limit
// is met by the very write it concerns, as on the host.
bool Dos::gather_write(dos::OpenFile& file, std::span<const uint8_t> buffer, bool& failed) {
    const DriveFaults& faults = state_->faults[file.drive];
    dos::WriteBehind& run = file.behind;
    const bool may_gather = !buffer.empty() && !faults.full_after_bytes && !faults.write_error_at &&
                            !run.host_cannot_reserve && file.position == run.stream_end &&
                            file.position + buffer.size() <= file_size_limit_;
    const bool follows = run.size != 0 && file.position == run.end() && run.size + buffer.size() <= run.capacity;
    if (run.size != 0 && !follows) {
        const bool filled = file.position == run.end();
        const uint64_t from = run.start;
        const size_t count = run.size;
        if (!hand_over(file)) {
            failed = true;
            return false;
        }
        if (filled) start_writeback(file, from, count);
    }
    if (!may_gather || !reserve(file, file.position, buffer.size())) {
        failed = !hand_over(file);
        return false;
    }
    run.stream_end = file.position + buffer.size();
    if (!run.bytes) run.bytes = state_->buffers.take();
    if (run.size == 0) run.start = file.position;
    std::memcpy(run.bytes.get() + run.size, buffer.data(), buffer.size());
    run.size += buffer.size();
    file.position += buffer.size();
    return true;
}

bool Dos::hand_over(dos::OpenFile& file, bool quietly) {
    dos::WriteBehind& run = file.behind;
    if (handing_over_) return run.size == 0;
    size_t done = 0;
    handing_over_ = true;
    while (done < run.size) {
        ssize_t n = ::pwrite(file.fd.get(), run.bytes.get() + done, run.size - done, off_t(run.start + done));
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (quietly) break;
        // The space was set aside, so this is the disk failing, not filling.
        CriticalAction action = critical_error(true, false, file.drive, critical_error::write_fault);
        if (action == CriticalAction::retry) continue;
        if (action == CriticalAction::ignore) break;
        std::memmove(run.bytes.get(), run.bytes.get() + done, run.size - done);
        run.start += done;
        run.size -= done;
        handing_over_ = false;
        return false;
    }
    handing_over_ = false;
    run.size = 0;
    return true;
}

void Dos::hand_over_all() {
    for (std::optional<dos::OpenFile>& file : state_->handles)
        if (file && file->behind.size != 0) hand_over(*file);
}

void Dos::hand_over_file(dos::OpenFile& file, bool its_own_too) {
    for (std::optional<dos::OpenFile>& other : state_->handles) {
        if (!other || other->behind.size == 0) continue;
        if (&*other == &file ? its_own_too : dos::same_host_file(file, *other)) hand_over(*other);
    }
}

// Cutting a file to its own length gives back what was set aside past it,
// for every handle on the file: the others set their space aside again
// before they next gather (their runs were handed over on entry).
void Dos::give_back_reserve(dos::OpenFile& file) {
    dos::WriteBehind& run = file.behind;
    const uint64_t past = run.reserved_past;
    run.reserved_from = run.reserved_to = run.reserved_past = 0;
    struct stat st {};
    if (past == 0 || fstat(file.fd.get(), &st) != 0 || uint64_t(st.st_size) >= past) return;
    if (ftruncate(file.fd.get(), st.st_size) != 0) return;  // the space stays set aside; the file is whole
    for (std::optional<dos::OpenFile>& other : state_->handles)
        if (other && &*other != &file && !other->device && other->behind.reserved_to != 0 &&
            dos::same_host_file(file, *other))
            other->behind.reserved_from = other->behind.reserved_to = 0;
}

// A file deleted while handles still hold it keeps its inode until the
// last of them is closed; what they set aside past its end is given back
// at the delete, as DOS frees a deleted file's clusters there and then.
void Dos::give_back_reserves(uint64_t device, uint64_t inode) {
    for (std::optional<dos::OpenFile>& file : state_->handles) {
        if (!file || file->device || file->behind.reserved_past == 0) continue;
        struct stat st {};
        if (fstat(file->fd.get(), &st) == 0 && uint64_t(st.st_dev) == device && uint64_t(st.st_ino) == inode)
            give_back_reserve(*file);
    }
}

}  // namespace vrx::machine
