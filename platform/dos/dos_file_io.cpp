// Reading and writing through handles: to emulated memory or host memory,
// with the injected faults (read errors, a full disk) and the host's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

// The buffer in emulated memory as one host span, when it neither wraps its
// segment nor runs past the end of the address space; otherwise nothing and
// the caller copies through a bounce buffer.
std::optional<std::span<uint8_t>> direct_span(Memory& memory, FarPtr buffer, uint16_t count) {
    if (uint32_t(buffer.offset) + count > 0x10000) return std::nullopt;
    if (buffer.linear() + count > layout::address_space_size) return std::nullopt;
    return memory.linear_span(buffer.linear(), count);
}

}  // namespace

DosResult<uint16_t> Dos::read(uint16_t handle, FarPtr buffer, uint16_t count) {
    if (std::optional<std::span<uint8_t>> direct = direct_span(machine_.memory, buffer, count))
        return read(handle, *direct);
    std::vector<uint8_t> bounce(count);
    DosResult<uint16_t> result = read(handle, std::span<uint8_t>(bounce));
    if (result.ok()) machine_.memory.write_bytes(buffer, std::span<const uint8_t>(bounce.data(), result.value));
    return result;
}

DosResult<uint16_t> Dos::write(uint16_t handle, FarPtr buffer, uint16_t count) {
    if (std::optional<std::span<uint8_t>> direct = direct_span(machine_.memory, buffer, count))
        return write(handle, std::span<const uint8_t>(direct->data(), direct->size()));
    std::vector<uint8_t> bounce(count);
    machine_.memory.read_bytes(buffer, bounce);
    return write(handle, std::span<const uint8_t>(bounce));
}

// Reads and writes of a file wait only for the gathered writes on that
// file, so a copy's reads leave the writes of its copy gathered.
DosResult<uint16_t> Dos::read(uint16_t handle, std::span<uint8_t> buffer) {
    enter(Looks::nothing);
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    if (!file->can_read()) return {0, dos_error::access_denied};
    if (buffer.size() > 0xFFFF) buffer = buffer.first(0xFFFF);
    if (file->device) {
        hand_over_all();
        return read_device(*file, buffer);
    }
    hand_over_file(*file, true);
    return read_host(*file, buffer);
}

DosResult<uint16_t> Dos::write(uint16_t handle, std::span<const uint8_t> buffer) {
    enter(Looks::nothing);
    machine_.bios.note_progress();  // a program that writes is not waiting on the clock
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    if (!file->can_write()) return {0, dos_error::access_denied};
    if (buffer.size() > 0xFFFF) buffer = buffer.first(0xFFFF);
    if (file->device) {
        hand_over_all();
        return write_device(*file, buffer);
    }
    hand_over_file(*file, false);
    return write_host(*file, buffer);
}

// Reads at the handle's position: from its read-ahead when that holds the
// bytes, straight into the caller's buffer for large reads, else through a
// refilled read-ahead. The injected read fault is checked against what the
// program asked for, the host's own faults against what is read.
DosResult<uint16_t> Dos::read_host(dos::OpenFile& file, std::span<uint8_t> buffer) {
    if (!drive_ready(file.drive, false)) return {0, dos_error::fail_on_critical_error};
    for (;;) {
        const DriveFaults& faults = state_->faults[file.drive];
        bool faulty = faults.read_error_at && !buffer.empty() && file.position <= *faults.read_error_at &&
                      *faults.read_error_at < file.position + buffer.size();
        if (!faulty) break;
        CriticalAction action = injected_fault(false, file.drive, critical_error::read_fault);
        if (action == CriticalAction::fail) return {0, dos_error::fail_on_critical_error};
        if (action == CriticalAction::ignore) break;
    }
    if (buffer.empty()) return {0, 0};
    // Reads up to `want` bytes at the position, stopping at the end of the
    // file; false when the call fails. A host fault past the `needed`
    // bytes only ends the read.
    auto from_host = [&](uint8_t* into, size_t want, size_t needed, size_t& done) {
        done = 0;
        while (done < want) {
            ssize_t n = ::pread(file.fd.get(), into + done, want - done, off_t(file.position + done));
            if (n == 0) break;
            if (n > 0) {
                done += size_t(n);
                continue;
            }
            if (errno == EINTR) continue;
            if (done >= needed) break;
            // The host could not read: a read fault, as DOS meets a bad sector.
            CriticalAction action = critical_error(false, false, file.drive, critical_error::read_fault);
            if (action == CriticalAction::fail) return false;
            if (action == CriticalAction::ignore) break;
        }
        return true;
    };
    dos::ReadAhead& ahead = file.ahead;
    if (!ahead.covers(file.position, buffer.size())) {
        size_t done = 0;
        bool large = buffer.size() >= dos::ReadAhead::small;
        if (large && ahead.large_read_end != file.position) {
            if (!from_host(buffer.data(), buffer.size(), buffer.size(), done))
                return {0, dos_error::fail_on_critical_error};
            file.position += done;
            ahead.large_read_end = file.position;
            return {uint16_t(done), 0};
        }
        static_assert(dos::ReadAhead::large > 0xFFFF, "one fill holds the largest DOS read");
        size_t capacity = large ? dos::ReadAhead::large : dos::ReadAhead::small;
        if (!ahead.bytes) ahead.bytes = state_->buffers.take();
        ahead.capacity = std::max(ahead.capacity, capacity);
        ahead.drop();
        if (!from_host(ahead.bytes.get(), ahead.capacity, buffer.size(), done))
            return {0, dos_error::fail_on_critical_error};
        ahead.start = file.position;
        ahead.size = done;
        ahead.to_end = done < ahead.capacity;
    }
    size_t skip = size_t(file.position - ahead.start);
    size_t count = std::min(buffer.size(), ahead.size > skip ? ahead.size - skip : 0);
    if (count) std::memcpy(buffer.data(), ahead.bytes.get() + skip, count);
    file.position += count;
    if (buffer.size() >= dos::ReadAhead::small) ahead.large_read_end = file.position;
    return {uint16_t(count), 0};
}

// A write joins the handle's run of gathered writes where the host has
// space set aside for it; any other reaches the host before the call
// returns. Either way a full disk is met by the write that fills it.
DosResult<uint16_t> Dos::write_host(dos::OpenFile& file, std::span<const uint8_t> buffer) {
    if (!drive_ready(file.drive, true)) return {0, dos_error::fail_on_critical_error};
    for (;;) {
        const DriveFaults& faults = state_->faults[file.drive];
        bool faulty = faults.write_error_at && !buffer.empty() && file.position <= *faults.write_error_at &&
                      *faults.write_error_at < file.position + buffer.size();
        if (!faulty) break;
        CriticalAction action = injected_fault(true, file.drive, critical_error::write_fault);
        if (action == CriticalAction::fail) return {0, dos_error::fail_on_critical_error};
        if (action == CriticalAction::ignore) break;
    }
    int fd = file.fd.get();
    file.info &= uint16_t(~dos::device_bits::file_not_written);
    file.ahead.drop();
    for (std::optional<dos::OpenFile>& other : state_->handles)
        if (other && &*other != &file && other->ahead.size != 0 && !other->device && dos::same_host_file(file, *other))
            other->ahead.drop();
    bool failed = false;
    if (gather_write(file, buffer, failed)) return {uint16_t(buffer.size()), 0};
    if (failed) return {0, dos_error::fail_on_critical_error};
    if (buffer.empty()) {
        // A write of 0 bytes sets the file's length to the position.
        if (ftruncate(fd, off_t(file.position)) != 0) return {0, dos_error::access_denied};
        return {0, 0};
    }
    dos::FullDisk& full = state_->full[file.drive];
    uint64_t room = full.room_left(state_->faults[file.drive]);
    size_t wanted = size_t(std::min<uint64_t>(buffer.size(), room));
    size_t done = 0;
    while (done < wanted) {
        ssize_t n = ::pwrite(fd, buffer.data() + done, wanted - done, off_t(file.position + done));
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;  // the disk is full
        CriticalAction action = critical_error(true, false, file.drive, critical_error::write_fault);
        if (action == CriticalAction::fail) {
            file.position += done;
            return {0, dos_error::fail_on_critical_error};
        }
        if (action == CriticalAction::ignore) {
            file.position += done;
            return {uint16_t(buffer.size()), 0};  // as if written
        }
    }
    file.position += done;
    file.behind.stream_end = file.position;
    full.bytes_written += done;
    if (wanted < buffer.size()) injected_fault_met(file.drive);  // the injected full disk cut it short
    return {uint16_t(done), 0};
}

namespace dos {

// Whether two handles are on one host file; when that cannot be told,
// they are taken to be. A file a create made new is no file opened
// before it (that one is still open, so its inode cannot be reused).
bool same_host_file(OpenFile& a, OpenFile& b) {
    if ((a.made_new && b.opened < a.opened) || (b.made_new && a.opened < b.opened)) return false;
    for (OpenFile* f : {&a, &b}) {
        if (f->inode) continue;
        struct stat st {};
        if (fstat(f->fd.get(), &st) != 0) return true;
        f->inode = std::pair(st.st_dev, st.st_ino);
    }
    return *a.inode == *b.inode;
}

// From the start the 32-bit offset is unsigned; from the current position
// or the end it is signed. A position before the start is refused and the
// handle stays; one beyond 4 GiB is taken, and reported as an error.
DosResult<uint32_t> seek_file(OpenFile& file, int32_t offset, uint8_t whence) {
    int64_t base = 0;
    if (whence == 1) {
        base = int64_t(file.position);
    } else if (whence == 2) {
        struct stat st {};
        if (fstat(file.fd.get(), &st) != 0) return {0, dos_error::invalid_function};
        base = int64_t(st.st_size);
    }
    int64_t position = base + (whence == 0 ? int64_t(uint32_t(offset)) : int64_t(offset));
    if (position < 0) return {0, dos_error::invalid_function};
    file.position = uint64_t(position);
    if (position > int64_t(UINT32_MAX)) return {0, dos_error::invalid_function};
    return {uint32_t(position), 0};
}

}  // namespace dos

}  // namespace vrx::machine
