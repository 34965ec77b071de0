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
// after the one found last. Find order is "." and ".." (in a subdirectory)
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

bool comes_after(const Candidate& c, uint8_t rank, const dos::FcbName& name) {
    return c.rank != rank ? c.rank > rank : c.name > name;
}

// Normal files, read-only or archived, are always found; directories only
// when the mask asks for them. Hidden and system files do not occur here.
bool wanted(const Candidate& c, uint8_t mask) {
    uint8_t extra = c.attributes & ~(file_attribute::read_only | file_attribute::archive);
    return (extra & ~mask) == 0;
}

std::vector<Candidate> candidates(const dos::HostDrive& host, const std::string& directory,
                                  bool is_root) {
    std::vector<Candidate> out;
    std::optional<std::vector<dos::HostEntry>> entries = host.list(directory);
    if (!entries) return out;
    if (!is_root) {
        struct stat here {};
        dos::UniqueFd fd(host.open_beneath(directory, O_PATH | O_DIRECTORY));
        if (fd.valid()) fstat(fd.get(), &here);
        out.push_back(Candidate{0, dos::dot_name(), file_attribute::directory, here});
        out.push_back(Candidate{0, dos::dot_dot_name(), file_attribute::directory, here});
    }
    for (const dos::HostEntry& e : *entries) {
        if (dos::device_named(e.dos_name)) continue;  // the device is found by name, never listed
        out.push_back(Candidate{1, e.dos_name, dos::attributes_of(e), e.status});
    }
    return out;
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

    std::vector<Candidate> all = candidates(drive->host, *directory, search.directory.empty());
    const Candidate* found = nullptr;
    for (const Candidate& c : all) {
        if (search.last_rank != 0xFF && !comes_after(c, search.last_rank, search.last)) continue;
        if (!dos::wildcard_match(search.pattern, c.name) || !wanted(c, search.attributes)) continue;
        found = &c;
        break;
    }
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
