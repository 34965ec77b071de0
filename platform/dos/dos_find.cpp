// Find first and find next: a directory searched with a DOS pattern and an
// attribute mask, one match per call, into the find record.
//
// The record's 21 reserved bytes hold the search:
//   0       drive + 1 (0: no search)
//   1-11    the pattern, padded 8 + 3
//   12      the attribute mask
//   13-14   the search's slot
//   15-18   the slot's cookie (a reused slot no longer matches an old record)
// Each call takes the directory's names as they are now (the drive's cache is kept
// exact by inotify), so a file added on the host is seen by the next search;
// the next match is the first name, in find order,
// after the one found last: the walk starts there in the sorted names and
// looks on the host only at names the pattern matches, so listing N files
// costs N searches of the names, not N walks over them. Find order is "." and ".." (in a subdirectory)
// and then the names sorted byte-wise on their padded form, so two runs over
// the same directory list the same names in the same order.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "platform/dos/dos.h"
#include "platform/dos/dos_stamps.h"
#include "platform/dos/dos_state.h"
#include "platform/machine.h"

namespace vrx::machine {

namespace {

struct Candidate {
    uint8_t rank = 1;  // 0 for "." and "..", which come first
    dos::FcbName name{};
    uint8_t attributes = 0;
    struct stat status{};
};

// Normal files, read-only or archived, are always found; directories only
// when the mask asks for them. Hidden and system files do not occur here.
bool wanted(uint8_t attributes, uint8_t mask) {
    uint8_t extra = attributes & ~(file_attribute::read_only | file_attribute::archive);
    return (extra & ~mask) == 0;
}

// "." or ".." of a subdirectory, when still to come and wanted.
std::optional<Candidate> next_dot(const dos::HostDrive& host, const std::string& directory,
                                  const dos::Search& search) {
    if (search.directory.empty() || search.last_rank == 1) return std::nullopt;
    if (!wanted(file_attribute::directory, search.attributes)) return std::nullopt;
    for (const dos::FcbName& name : {dos::dot_name(), dos::dot_dot_name()}) {
        if (search.last_rank == 0 && !(name > search.last)) continue;
        if (!dos::wildcard_match(search.pattern, name)) continue;
        Candidate dot{0, name, file_attribute::directory, {}};
        dos::UniqueFd fd(host.open_beneath(directory, O_PATH | O_DIRECTORY));
        if (fd.valid()) fstat(fd.get(), &dot.status);
        return dot;
    }
    return std::nullopt;
}

// The next match in find order: the dots, then the names after the one
// found last. Only names that match the pattern are looked at on the host.
std::optional<Candidate> next_match(const dos::HostDrive& host, const std::string& directory,
                                    const dos::Search& search) {
    if (std::optional<Candidate> dot = next_dot(host, directory, search)) return dot;
    std::optional<dos::FcbName> after;
    if (search.last_rank == 1) after = search.last;
    std::optional<dos::HostEntry> entry = host.next_entry(
        directory, after,
        [&](const dos::FcbName& name) {
            // A device is found by name, never listed.
            return dos::wildcard_match(search.pattern, name) && !dos::device_named(name);
        },
        [&](const dos::HostEntry& e) { return wanted(dos::attributes_of(e), search.attributes); });
    if (!entry) return std::nullopt;
    return Candidate{1, entry->dos_name, dos::attributes_of(*entry), entry->status};
}

}  // namespace

DosStatus Dos::find_first(std::string_view pattern, uint16_t attributes) {
    enter();
    dos::Located at = dos::locate(*state_, pattern, dos::LeafKind::pattern);
    if (at.error()) return {at.error()};
    if (!at.path.leaf) return {dos_error::file_not_found};
    if ((attributes & 0xFF) == file_attribute::volume) return {dos_error::no_more_files};  // no labels
    if (!drive_ready(at.drive_number, false)) return {dos_error::fail_on_critical_error};
    if (!at.drive->host.find_directory(at.path.directory)) return {dos_error::path_not_found};

    size_t slot = state_->next_slot;
    state_->next_slot = (slot + 1) % dos::search_slots;
    dos::Search& search = state_->searches[slot];
    search = dos::Search{};
    search.cookie = state_->next_cookie++;
    if (state_->next_cookie == 0) state_->next_cookie = 1;
    search.drive = at.drive_number;
    search.directory = at.path.directory;
    search.pattern = *at.path.leaf;
    search.attributes = uint8_t(attributes);
    search.last_rank = 0xFF;  // nothing found yet

    DosStatus status = fill_find_record(uint16_t(slot));
    if (status.error == dos_error::no_more_files) status.error = dos_error::file_not_found;
    return status;
}

DosStatus Dos::find_next() {
    enter();
    Memory& memory = machine_.memory;
    FarPtr record = state_->transfer_address;
    uint8_t drive_byte = memory.read8(record);
    uint16_t slot = memory.read16(record.plus(13));
    uint32_t cookie = memory.read32(record.plus(15));
    if (drive_byte == 0 || slot >= dos::search_slots || cookie == 0 ||
        state_->searches[slot].cookie != cookie)
        return {dos_error::no_more_files};
    return fill_find_record(slot);
}

DosStatus Dos::fill_find_record(uint16_t slot) {
    dos::Search& search = state_->searches[slot];
    dos::DriveState* drive = state_->drive(search.drive);
    if (!drive) return {dos_error::no_more_files};
    if (!drive_ready(search.drive, false)) return {dos_error::fail_on_critical_error};
    std::optional<std::string> directory = drive->host.find_directory(search.directory);
    if (!directory) return {dos_error::no_more_files};

    std::optional<Candidate> found = next_match(drive->host, *directory, search);
    if (!found) return {dos_error::no_more_files};
    search.last_rank = found->rank;
    search.last = found->name;

    Memory& memory = machine_.memory;
    FarPtr record = state_->transfer_address;
    std::array<uint8_t, find_record::size> bytes{};
    bytes[0] = uint8_t(search.drive + 1);
    std::copy(search.pattern.begin(), search.pattern.end(), bytes.begin() + 1);
    bytes[12] = search.attributes;
    bytes[13] = uint8_t(slot);
    bytes[14] = uint8_t(slot >> 8);
    for (int i = 0; i < 4; ++i) bytes[15 + i] = uint8_t(search.cookie >> (8 * i));
    bytes[find_record::attribute] = found->attributes;
    FileStamp stamp = dos::stamp_from_host(found->status.st_mtim.tv_sec);
    bytes[find_record::time] = uint8_t(stamp.time);
    bytes[find_record::time + 1] = uint8_t(stamp.time >> 8);
    bytes[find_record::date] = uint8_t(stamp.date);
    bytes[find_record::date + 1] = uint8_t(stamp.date >> 8);
    uint32_t size = 0;
    if (!(found->attributes & file_attribute::directory))
        size = uint32_t(std::min<uint64_t>(uint64_t(found->status.st_size), UINT32_MAX));
    for (int i = 0; i < 4; ++i) bytes[find_record::file_size + i] = uint8_t(size >> (8 * i));
    std::string name = dos::display_name(found->name);
    std::copy(name.begin(), name.end(), bytes.begin() + find_record::name);
    memory.write_bytes(record, bytes);
    return {};
}

}  // namespace vrx::machine
