// What DOS keeps between service calls: the drives, the handle table and the
// live searches. Shared by the files that implement the services.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_devices.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/durability_journal.h"
#include "platform/dos/page_buffer.h"
#include "platform/dos/unique_fd.h"

namespace vrx::machine::dos {

inline constexpr uint8_t drive_count = 26;    // A to Z, LASTDRIVE=Z
inline constexpr uint16_t handle_count = 20;  // per program, as DOS gives it
inline constexpr uint16_t first_free_handle = 5;
inline constexpr size_t max_directory_text = 63;  // "DATA\LIB" as current_directory gives it

struct DriveState {
    HostDrive host;
    std::vector<FcbName> current_directory;  // from the root
    std::unique_ptr<DurabilityJournal> journal;  // a test's drive only (Dos::keep_durability_journal)
};

// The bookkeeping of an injected full_after_bytes: the room is counted
// from the first write (or free-space query) that sees the fault set.
struct FullDisk {
    bool counting = false;
    uint64_t bytes_written = 0;

    uint64_t room_left(const DriveFaults& faults) {
        if (!faults.full_after_bytes) {
            counting = false;
            return UINT64_MAX;
        }
        if (!counting) {
            counting = true;
            bytes_written = 0;
        }
        return bytes_written >= *faults.full_after_bytes ? 0 : *faults.full_after_bytes - bytes_written;
    }
};

// Bytes of a file read beyond what the program asked for, served to the
// reads that follow: small reads (the line reader reads 134 bytes and
// steps back to the end of its line) fill a small read-ahead; large reads
// go straight to the caller until two follow each other, and then a
// stream of them is served from a large one. Whatever a handle writes or
// truncates drops its own read-ahead and that of every other handle on the
// same file, so no read sees bytes older than a write made through DOS. A
// change another host program makes to the file is seen by the next read
// that goes to the host (at most one read-ahead later).
struct ReadAhead {
    static constexpr size_t small = 4096;       // reads this large go to the host themselves
    static constexpr size_t large = PageBuffer::size;  // for a stream of large reads
    PageBuffer bytes;                           // taken by the first read that needs it
    size_t capacity = 0;                        // how much of it a fill reads
    uint64_t start = 0;                         // file offset of bytes[0]
    size_t size = 0;
    uint64_t large_read_end = UINT64_MAX;       // where the last large read straight to the caller ended
    bool to_end = false;                        // the fill met the end of the file
    // Whether the bytes hold the read: all of it, or, when they reach the
    // end of the file, what is left of it from inside them (a read that
    // starts at the end asks the host again, so growth is seen).
    bool covers(uint64_t at, size_t count) const {
        if (size == 0 || at < start) return false;
        return at - start + count <= size || (to_end && at - start < size);
    }
    void drop() { size = 0; }
};

// Bytes a handle has written and DOS has not yet handed to the host: a
// run of writes, each following the last, gathered into one host write.
// A stream is gathered from its second write on, so a file written in one
// write (a page, a line file) costs the host nothing more than that write.
// Every byte of the run lies in space the host has already set aside for
// the file (reserved up to reserved_to), so the host write cannot meet a
// full disk: a write that would not fit in space that can be set aside
// goes to the host itself and meets the full disk there. The run reaches
// the host before any service that could see the file (every one except
// reads and writes of other files, the clock, memory and vectors), at a
// commit or a close, and when the machine ends; a power cut (a halt at a
// chosen call) loses it, as it loses what sits in DOS's buffers.
struct WriteBehind {
    static constexpr size_t capacity = PageBuffer::size;  // more than one DOS write can move
    static constexpr uint64_t reserve_step = 1u << 20;
    PageBuffer bytes;                              // taken by the first write gathered
    uint64_t start = 0;                            // file offset of bytes[0]
    size_t size = 0;
    uint64_t reserved_from = 0, reserved_to = 0;   // space set aside for the run
    uint64_t reserved_past = 0;                    // how far any reservation reached; given back at the close
    bool host_cannot_reserve = false;              // the host file system sets no space aside
    uint64_t stream_end = UINT64_MAX;              // where the handle's last write ended (none yet)
    uint64_t end() const { return start + size; }
};

// One handle: a host file on a drive, or a device. Invariant: a file has
// an open fd and a drive; a device has no fd of its own (the console of a
// console program uses the host's standard descriptors).
struct OpenFile {
    std::optional<Device> device;
    UniqueFd fd;              // files only
    int console_in = 0;       // CON of a console program: host descriptors read and written
    int console_out = 1;
    uint8_t drive = 0;        // files: 0 = A
    std::string host_directory;  // files: the host directory holding it, relative to the drive root
    uint8_t access = 2;       // 0 read, 1 write, 2 both
    uint16_t info = 0;        // IOCTL device information
    std::optional<FileStamp> stamp;  // set by the program; applied again at close
    uint64_t position = 0;    // files: where the next read or write goes (the host's own is not used)
    ReadAhead ahead;          // files
    WriteBehind behind;       // files
    std::optional<std::pair<dev_t, ino_t>> inode;  // files: learnt at the open, or when first needed
    uint64_t opened = 0;      // files: the order of the opens (DosState::opens)
    bool made_new = false;    // files: the create made the file; no file had the name
    std::string name;         // the name the program opened or created it by (reports of handles left open)
    bool can_read() const { return access != 1; }
    bool can_write() const { return access != 0; }
};

// A search in progress. The find record holds its number and a cookie, so a
// stale record (its slot reused) ends its search instead of continuing
// someone else's.
struct Search {
    uint32_t cookie = 0;
    uint8_t drive = 0;
    std::vector<FcbName> directory;
    FcbName pattern{};
    uint8_t attributes = 0;
    uint8_t last_rank = 0xFF;  // 0xFF: nothing found yet; else the rank (0 dots, 1 names)
    FcbName last{};            // and the name found last; the next one sorts after it
};

inline constexpr size_t search_slots = 64;

// The bookkeeping of an injected close_error_at: closes are counted from
// the first close that sees the fault set.
struct CloseCount {
    bool counting = false;
    uint32_t closes = 0;

    // Whether this close (not yet counted) meets the fault; counts it.
    bool faults_next(const DriveFaults& faults) {
        if (!faults.close_error) {
            counting = false;
            return false;
        }
        if (!counting) {
            counting = true;
            closes = 0;
        }
        ++closes;
        return faults.close_error_at == 0 || closes == faults.close_error_at;
    }
};

// A cooked read of CON: the line typed so far that the program has not yet
// read (DOS hands a line out in as many reads as the program likes).
struct ConsoleLine {
    std::string pending;
    // What a console program wrote to a standard output that is no
    // terminal (a file, a pipe), not yet sent: it goes at the next read of
    // the console, before a write to standard error, once 4 KiB are held,
    // and when the machine stops, so a program that tells of each file it
    // writes costs the host one write in many, not one a file.
    std::string held;
    int8_t output_is_terminal = -1;  // of standard output; -1: not asked yet
};

// The name the last rename took a file away from, as the host spelt it
// ("Tofc" for TOFC).
struct FreedName {
    uint8_t drive = 0;
    std::string directory;  // the host directory, relative to the drive root
    FcbName name{};
    std::string host_name;
};

struct DosState {
    std::array<std::unique_ptr<DriveState>, drive_count> drives;
    std::array<DriveFaults, drive_count> faults;
    std::array<FullDisk, drive_count> full;
    std::array<CloseCount, drive_count> closes;
    ConsoleLine console;
    uint8_t current_drive = 2;
    std::array<std::optional<OpenFile>, handle_count> handles;
    uint64_t opens = 0;  // files opened or created so far
    // Counts the calls and the critical errors (during which the user may
    // change things on the host); the drives take the host's changes in
    // once per count.
    uint64_t host_looks = 0;
    uint32_t looks_held = 0;  // OneLook steps open: their calls leave host_looks alone
    FarPtr transfer_address{0x0080, layout::dos_segment};
    std::array<Search, search_slots> searches;
    uint32_t next_cookie = 1;
    size_t next_slot = 0;
    uint8_t break_state = 0;
    std::optional<FreedName> freed_name;  // set and taken by rename
    BufferShelf buffers;                  // the closed handles' read-aheads and gathered writes
    // The directory listings of every drive in one cache, so that the
    // machine holds one inotify instance at most; made with the first drive.
    std::shared_ptr<DirectoryCache> listings;
    std::shared_ptr<DirectoryCache> shared_listings() {
        if (!listings) listings = std::make_shared<DirectoryCache>();
        return listings;
    }

    DriveState* drive(uint8_t number) { return number < drive_count ? drives[number].get() : nullptr; }
    OpenFile* handle(uint16_t number) {
        return number < handle_count && handles[number] ? &*handles[number] : nullptr;
    }
};

// A path located on a drive: the drive's state and the resolved path.
struct Located {
    uint8_t drive_number = 0;
    DriveState* drive = nullptr;  // null: no such drive (error set)
    ResolvedPath path;
    uint16_t error() const { return path.error; }
};
Located locate(DosState& state, std::string_view path, LeafKind kind);

// A located path's entry (it must have a leaf), with the errors DOS gives
// on the way: path_not_found for its directory, file_not_found for it.
struct FoundEntry {
    std::string directory;  // host path of the parent
    std::optional<HostEntry> entry;
    uint16_t error = 0;
};
FoundEntry find_entry(const Located& at);

// Whether two handles are on one host file; when that cannot be told,
// they are taken to be.
bool same_host_file(OpenFile& a, OpenFile& b);

// 42h on a file: moves the handle's position (whence 0 start, 1 current,
// 2 end); the end is asked of the host, nothing else is.
DosResult<uint32_t> seek_file(OpenFile& file, int32_t offset, uint8_t whence);

// DOS's error for a host errno after a confined access.
uint16_t error_from_errno(int host_errno, uint16_t not_found);

// The DOS name of a new host file: lower case ("PLAN.PAL" -> "plan.pal").
std::string host_name_for(const FcbName& name);

// The attribute byte DOS would keep for a host entry: directory or
// archive, and read-only when the host gives no write permission.
inline uint8_t attributes_of(const HostEntry& entry) {
    uint8_t kind = entry.is_directory() ? file_attribute::directory : file_attribute::archive;
    return uint8_t(kind | (entry.read_only() ? file_attribute::read_only : 0));
}

// "DATA\LIB" for [DATA, LIB].
std::string directory_text(const std::vector<FcbName>& directory);

}  // namespace vrx::machine::dos

namespace vrx::machine {
struct Dos::State : dos::DosState {};
}  // namespace vrx::machine
