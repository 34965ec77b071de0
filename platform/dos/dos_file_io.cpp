// Reading and writing through handles: to emulated memory or host memory,
// with the injected faults (read errors, a full disk) and the host's own.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

DosResult<uint16_t> Dos::read(uint16_t handle, std::span<uint8_t> buffer) {
    enter();
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    if (!file->can_read()) return {0, dos_error::access_denied};
    if (buffer.size() > 0xFFFF) buffer = buffer.first(0xFFFF);
    return file->device ? read_device(*file, buffer) : read_host(*file, buffer);
}

DosResult<uint16_t> Dos::write(uint16_t handle, std::span<const uint8_t> buffer) {
    enter();
    machine_.bios.note_progress();  // a program that writes is not waiting on the clock
    dos::OpenFile* file = state_->handle(handle);
    if (!file) return {0, dos_error::invalid_handle};
    if (!file->can_write()) return {0, dos_error::access_denied};
    if (buffer.size() > 0xFFFF) buffer = buffer.first(0xFFFF);
    return file->device ? write_device(*file, buffer) : write_host(*file, buffer);
}

DosResult<uint16_t> Dos::read_host(dos::OpenFile& file, std::span<uint8_t> buffer) {
    if (!drive_ready(file.drive, false)) return {0, dos_error::fail_on_critical_error};
    int fd = file.fd.get();
    for (;;) {
        const DriveFaults& faults = state_->faults[file.drive];
        off_t position = lseek(fd, 0, SEEK_CUR);
        bool faulty = faults.read_error_at && !buffer.empty() && position >= 0 &&
                      uint64_t(position) <= *faults.read_error_at &&
                      *faults.read_error_at < uint64_t(position) + buffer.size();
        if (!faulty) break;
        CriticalAction action = critical_error(false, false, file.drive, critical_error::read_fault);
        if (action == CriticalAction::fail) return {0, dos_error::fail_on_critical_error};
        if (action == CriticalAction::ignore) break;
    }
    size_t done = 0;
    while (done < buffer.size()) {
        ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n == 0) break;
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (errno == EINTR) continue;
        // The host could not read: a read fault, as DOS meets a bad sector.
        CriticalAction action = critical_error(false, false, file.drive, critical_error::read_fault);
        if (action == CriticalAction::fail) return {0, dos_error::fail_on_critical_error};
        if (action == CriticalAction::ignore) break;
    }
    return {uint16_t(done), 0};
}

DosResult<uint16_t> Dos::write_host(dos::OpenFile& file, std::span<const uint8_t> buffer) {
    if (!drive_ready(file.drive, true)) return {0, dos_error::fail_on_critical_error};
    int fd = file.fd.get();
    file.info &= uint16_t(~dos::device_bits::file_not_written);
    if (buffer.empty()) {
        // A write of 0 bytes sets the file's length to the position.
        off_t position = lseek(fd, 0, SEEK_CUR);
        if (position < 0 || ftruncate(fd, position) != 0) return {0, dos_error::access_denied};
        return {0, 0};
    }
    dos::FullDisk& full = state_->full[file.drive];
    uint64_t room = full.room_left(state_->faults[file.drive]);
    size_t wanted = size_t(std::min<uint64_t>(buffer.size(), room));
    size_t done = 0;
    while (done < wanted) {
        ssize_t n = ::write(fd, buffer.data() + done, wanted - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;  // the disk is full
        CriticalAction action = critical_error(true, false, file.drive, critical_error::write_fault);
        if (action == CriticalAction::fail) return {0, dos_error::fail_on_critical_error};
        if (action == CriticalAction::ignore) return {uint16_t(buffer.size()), 0};  // as if written
    }
    full.bytes_written += done;
    return {uint16_t(done), 0};
}

}  // namespace vrx::machine
