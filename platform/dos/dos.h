// The DOS services (INT 21h) that the programs call, over host directories.
//
// Drives A: to Z: map to host directories, each with its own current
// directory; every host access stays beneath the drive's root. Results carry
// DOS's error code where DOS sets the carry flag. Names are DOS names:
// case-insensitive, 8.3, '\' or '/' between components.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/drive_faults.h"
#include "platform/memory.h"

namespace vrx::machine {

class Machine;

namespace dos {
struct OpenFile;
struct HostLikeness;
class HostDrive;
enum class Device : uint8_t;
}  // namespace dos

namespace dos_error {
inline constexpr uint16_t invalid_function = 1;
inline constexpr uint16_t file_not_found = 2;
inline constexpr uint16_t path_not_found = 3;
inline constexpr uint16_t too_many_open_files = 4;
inline constexpr uint16_t access_denied = 5;
inline constexpr uint16_t invalid_handle = 6;
inline constexpr uint16_t arena_trashed = 7;
inline constexpr uint16_t insufficient_memory = 8;
inline constexpr uint16_t invalid_block = 9;
inline constexpr uint16_t invalid_access = 12;
inline constexpr uint16_t invalid_data = 13;
inline constexpr uint16_t invalid_drive = 15;
inline constexpr uint16_t current_directory = 16;
inline constexpr uint16_t not_same_device = 17;
inline constexpr uint16_t no_more_files = 18;
inline constexpr uint16_t fail_on_critical_error = 83;
}  // namespace dos_error

// The outcome of a call: error 0 is success (carry clear).
struct DosStatus {
    uint16_t error = 0;
    bool ok() const { return error == 0; }
};

template <class T>
struct DosResult {
    T value{};
    uint16_t error = 0;
    bool ok() const { return error == 0; }
};

// The find record (disk transfer area) as DOS lays it out: 21 reserved bytes
// (the machine keeps its search state there), attribute (21), time word
// (22), date word (24), 32-bit size (26), zero-terminated name of up to 12
// characters (30); 43 bytes.
namespace find_record {
inline constexpr uint16_t size = 43;
inline constexpr uint16_t attribute = 21, time = 22, date = 24, file_size = 26, name = 30;
}  // namespace find_record

namespace file_attribute {
inline constexpr uint8_t read_only = 0x01, hidden = 0x02, system = 0x04;
inline constexpr uint8_t volume = 0x08, directory = 0x10, archive = 0x20;
}  // namespace file_attribute

struct DiskFree {
    uint16_t sectors_per_cluster = 0;
    uint16_t bytes_per_sector = 0;
    uint16_t free_clusters = 0;
    uint16_t total_clusters = 0;
};

struct FileStamp {
    uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
    uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
};


// Critical-error codes passed to the INT 24h handler in DI.
namespace critical_error {
inline constexpr uint16_t write_protect = 0x00;
inline constexpr uint16_t drive_not_ready = 0x02;
inline constexpr uint16_t out_of_paper = 0x09;
inline constexpr uint16_t write_fault = 0x0A;
inline constexpr uint16_t read_fault = 0x0B;
inline constexpr uint16_t general_failure = 0x0C;
}  // namespace critical_error

class Dos {
public:
    explicit Dos(Machine& machine);
    ~Dos();

    // Drives (set up by the machine from the configuration).
    // A missing or unreadable host directory gives false and a one-line error.
    bool map_drive(char letter, const std::string& host_root, std::string& error);
    DriveFaults& faults(char letter);  // A to Z
    // A drive that takes diskettes gets another one (host directory) put
    // in. Nothing DOS learnt of the one taken out is used again: the
    // directory names it read, its kept directories, the searches on the
    // drive (they end) and the read-ahead of files open on it. The current
    // directory becomes the root; the faults set for the drive stay. A
    // file open on the old diskette stays open on it, as the file's own.
    bool change_diskette(char letter, const std::string& host_root, std::string& error);

    // 0Eh, 19h: drives are numbered from 0 = A; select_drive returns the
    // number of logical drives (LASTDRIVE) whatever it selected.
    uint8_t select_drive(uint8_t drive);
    uint8_t current_drive() const;

    // 3Ch, 3Dh (access 0 read, 1 write, 2 both), 3Eh, 3Fh, 40h (count 0
    // truncates at the position), 41h, 42h (whence 0 start, 1 current, 2 end),
    // 43h, 56h.
    DosResult<uint16_t> create(std::string_view path, uint8_t attributes);
    DosResult<uint16_t> open(std::string_view path, uint8_t access);
    DosStatus close(uint16_t handle);
    DosResult<uint16_t> read(uint16_t handle, FarPtr buffer, uint16_t count);
    DosResult<uint16_t> write(uint16_t handle, FarPtr buffer, uint16_t count);
    DosResult<uint16_t> read(uint16_t handle, std::span<uint8_t> buffer);         // host memory
    DosResult<uint16_t> write(uint16_t handle, std::span<const uint8_t> buffer);  // host memory
    DosStatus remove(std::string_view path);
    DosResult<uint32_t> seek(uint16_t handle, int32_t offset, uint8_t whence);
    DosResult<uint8_t> get_attributes(std::string_view path);
    DosStatus set_attributes(std::string_view path, uint8_t attributes);
    DosStatus rename(std::string_view from, std::string_view to);

    // 68h: writes what the handle's file holds to the disk (fsync of the
    // file and of its directory), so a rename that follows cannot make a
    // name lead to data that never arrived. Devices need nothing.
    DosStatus commit(uint16_t handle);

    // 60h: the full canonical name of a path as typed: drive letter, colon,
    // the directories from the root and the 8.3 name, upper case
    // ("plan.pal" with C:\DATA current -> "C:\DATA\PLAN.PAL"; "c:" ->
    // "C:\DATA"; "\" -> "C:\"). The file need not exist; its directory
    // must (else error 3). A device name gives "C:/CON" as DOS gives it.
    // As DOS gives the real place of a substituted drive, the true name is
    // where the host's symbolic links lead, inside the drive: a directory
    // by the names it has itself, and a name that is a link (to a file that
    // need not exist yet) by the name of the file it leads to ("PLAN.PAL"
    // a link to "pals/real.pal" -> "C:\DATA\PALS\REAL.PAL"). Only where
    // DOS can name it: every name on the way one DOS finds by that name
    // (an 8.3 name, the spelling DOS sees among those that differ in case),
    // and the file's own spelt as DOS writes names, so a file DOS writes
    // there stays the one the link leads to; else, and for a link leading
    // out of the drive, the name stays as typed. Two spellings name the
    // same file exactly when their true names match (hard links apart).
    DosResult<std::string> true_name(std::string_view path);

    // The machine's own extensions, no DOS calls: DOS knows no host modes,
    // owners or links, yet a file written to take another's place must
    // keep what the host knows of it.
    //
    // create_like is 3Ch, the new file taking the host mode of the file
    // that `like` leads to: as it is, with its owner and group where the
    // host allows, for a file that is to replace it (a save, a copy over
    // it); as a copy of it for a file made from it (a copy under a new
    // name): never more open than it, nor than a plain create makes a
    // file (its permissions less the umask, no execute bits, which DOS
    // has not), the owner this program's. A group that cannot be kept takes its permissions
    // with it, so no other group gains any. The owner's write permission
    // is DOS's read-only attribute, which a create leaves off. A file the
    // create makes is open to its owner alone until it has its mode. A
    // `like` DOS does not find makes a plain create.
    enum class ModeOf : uint8_t { replaced_file, copied_file };
    DosResult<uint16_t> create_like(std::string_view path, uint8_t attributes, std::string_view like, ModeOf how);

    // The other names the host knows a name's file by, which a file
    // renamed over the name parts from: none, hard links (the file has
    // other names), or the name is a symbolic link (to a file DOS sees or
    // not). Error 2 when the host has nothing by that name; error 83, and
    // no critical error, when the drive is not ready.
    enum class Links : uint8_t { none, hard, symbolic };
    DosResult<Links> links(std::string_view path);

    // rename_back is 56h for a swap stopped between its renames and put
    // right from its note, which tells that the name held the file the
    // swap moved aside: as a rename just after the one that took the file
    // away from the name, only an entry DOS sees there refuses it, not one
    // under the name in another case that DOS cannot see (a fifo SHOW.PAL
    // beside show.pal), which stood beside the file before.
    DosStatus rename_back(std::string_view from, std::string_view to);

    // 1Ah, 2Fh, 4Eh, 4Fh: find fills the record at the transfer address.
    void set_transfer_address(FarPtr record);
    FarPtr transfer_address() const;
    DosStatus find_first(std::string_view pattern, uint16_t attributes);
    DosStatus find_next();

    // 57h: the DOS time and date words of an open file.
    DosResult<FileStamp> get_file_stamp(uint16_t handle);
    DosStatus set_file_stamp(uint16_t handle, FileStamp stamp);

    // 36h: drive 0 = current, 1 = A. An invalid drive gives error 15.
    DosResult<DiskFree> disk_free(uint8_t drive);

    // 3Bh, 47h (drive 0 = current, 1 = A; the path without drive and
    // leading backslash, upper case), 39h, 3Ah.
    DosStatus change_directory(std::string_view path);
    DosResult<std::string> current_directory(uint8_t drive);
    DosStatus make_directory(std::string_view path);
    DosStatus remove_directory(std::string_view path);

    // The handles open beyond the standard ones (0 to 4), each with the
    // name the program opened or created it by: what a program that ends
    // has left open.
    std::vector<std::pair<uint16_t, std::string>> open_handles() const;

    // 44h: 00 get device information, 01 set it (devices only), 07 output status.
    DosResult<uint16_t> ioctl_get_info(uint16_t handle);
    DosStatus ioctl_set_info(uint16_t handle, uint16_t info);
    DosResult<uint8_t> ioctl_output_status(uint16_t handle);

    // 2Ah, 2Ch, 30h, 33h.
    struct Date { uint16_t year; uint8_t month, day, weekday; };
    struct Time { uint8_t hour, minute, second, hundredths; };
    Date get_date();
    Time get_time();
    uint16_t version() const { return 0x1E03; }  // 3.30: minor * 256 + major
    uint8_t get_break_state();
    void set_break_state(uint8_t on);

    // 25h, 35h: the interrupt vector table at 0000:0000. The machine calls
    // the far routine at vector 23h for a Ctrl-Break and at 24h for a
    // critical error (through the processor).
    void set_vector(uint8_t number, FarPtr routine);
    FarPtr get_vector(uint8_t number) const;

    // 48h, 49h, 4Ah: memory blocks of the arena. On failure `largest` is
    // the largest block in paragraphs.
    struct Allocation { uint16_t segment = 0; uint16_t largest = 0; uint16_t error = 0; };
    Allocation allocate(uint16_t paragraphs);
    DosStatus free(uint16_t segment);
    Allocation resize(uint16_t segment, uint16_t paragraphs);

    // One step of a program's own made of several calls (a save's looks
    // for a note, for the name, then its create): while a OneLook lives,
    // the host's changes are taken in once, by the first of its calls that
    // looks at files, as one call takes them in once for all its lookups.
    // What DOS itself changes (a file made, a name removed or renamed, a
    // directory made) is taken in by the next look all the same. Steps
    // may nest; the outermost counts.
    class OneLook {
    public:
        explicit OneLook(Dos& dos);
        ~OneLook();
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;

    private:
        Dos& dos_;
    };

    // Sends what a console program's standard output holds back (it holds
    // its text back when that is no terminal); false when the host took
    // less than all. The machine's stop sends it too.
    bool flush_console();

    // A Ctrl-Break from the keyboard: DOS delivers it (calls vector 23h) at
    // the start of its next service call.
    void request_break() { break_pending_ = true; }
    bool break_pending() const { return break_pending_; }

    // A machine whose program has waited a while for a key lets its
    // directory listings go, watches and all: the kernel retires a watch
    // some milliseconds after it is removed, and a machine that ends
    // holding none (or only ones retired by then) ends without waiting on
    // that. The next lookup in a directory reads it again.
    bool keeps_listings() const;
    void forget_listings();

    // Stopping the program at a chosen service call, so a test can look at
    // the files on disk at every step of a save:
    //   m.dos.halt_at_call(3);  // the 3rd service call from now throws
    //                           // MachineHalt with status halted_status
    //   try { save(...); } catch (const MachineHalt&) { /* look at the host files */ }
    // The call halted at does nothing (it is counted). A stop is the
    // program killed there: the writes DOS had gathered are lost, and all
    // the host was given stays. A power cut takes the host down with it: on
    // each drive that keeps a durability journal only what had reached the
    // disk stays (durability_journal.h says what that is); the journals
    // begin when the cut is armed, everything on the drives then counting
    // as on the disk, and after the cut DOS reads the drives afresh, as
    // after a diskette change. Arming again replaces the earlier count;
    // halt_at_call(0) disarms. calls_made() counts every service call
    // (every method above that DOS would reach through INT 21h) since the
    // machine was built.
    static constexpr int halted_status = 4;
    enum class Halt : uint8_t { stop, power_cut };
    void halt_at_call(uint64_t n, Halt how = Halt::stop);
    uint64_t calls_made() const { return calls_made_; }
    // The drive's host folder is a test's own, which a power cut may
    // rewrite: the drive keeps a durability journal while a cut is armed.
    // Never for a user's folder.
    void keep_durability_journal(char letter);

private:
    struct State;
    enum class CriticalAction : uint8_t { ignore, retry, fail };

    // What a service may look at: files (on the host, through a name, a
    // handle or a search), or nothing of them (the clock, memory, vectors).
    enum class Looks : uint8_t { files, nothing };
    // Counts the call, halts where a test asked, delivers a pending
    // Ctrl-Break; called first by every service. Before a service that
    // looks at files, every handle's gathered writes reach the host.
    void enter(Looks looks = Looks::files);
    // Calls the INT 24h handler once (abort ends the program).
    CriticalAction critical_error(bool writing, bool device, uint8_t drive, uint16_t code);
    // 56h, as rename or rename_back.
    DosStatus rename_entry(std::string_view from, std::string_view to, bool name_freed_before);
    // Runs the injected drive faults through the handler until the drive
    // may be used (true) or the call must fail with error 83 (false).
    bool drive_ready(uint8_t drive, bool writing);
    // Runs a close fault through the handler: true when the close may go on.
    bool close_fault_passes(uint8_t drive);
    // An injected fault of the drive raises its critical error; it counts
    // towards the drive's clear_after first.
    CriticalAction injected_fault(bool writing, uint8_t drive, uint16_t code);
    // Counts one meeting of the drive's injected faults; the last one the
    // drive's clear_after allows clears them all.
    void injected_fault_met(uint8_t drive);
    // The power cut armed or met: the journals begin (or stop), and at the
    // cut each drive's folder is rebuilt from its journal and read afresh.
    // A journal that cannot begin is told at the cut.
    void begin_journal(uint8_t number);
    void begin_journals();
    void end_journals();
    [[noreturn]] void cut_power();
    // A drive given another host folder (or the same one read afresh):
    // nothing DOS learnt of the old one is used again.
    void take_new_host(uint8_t number, dos::HostDrive host);
    DosResult<uint16_t> add_handle(dos::OpenFile file);
    // 3Ch after its call is counted; the mode taken from another file
    // when `like` is given (create_like).
    DosResult<uint16_t> create_file(std::string_view path, uint8_t attributes, const dos::HostLikeness* like);
    DosResult<uint16_t> named(DosResult<uint16_t> opened, std::string_view path);  // notes the name of a handle opened
    DosResult<uint16_t> open_device(dos::Device device, uint8_t access);
    DosResult<uint16_t> read_host(dos::OpenFile& file, std::span<uint8_t> buffer);
    DosResult<uint16_t> write_host(dos::OpenFile& file, std::span<const uint8_t> buffer);
    DosResult<uint16_t> read_device(dos::OpenFile& file, std::span<uint8_t> buffer);
    DosResult<uint16_t> write_device(dos::OpenFile& file, std::span<const uint8_t> buffer);
    DosStatus fill_find_record(uint16_t slot);
    // Writes gathered into one host write (see dos::WriteBehind): true when
    // the write joined the handle's run; false when it must go to the host
    // itself (the handle's earlier run has then been handed over).
    bool gather_write(dos::OpenFile& file, std::span<const uint8_t> buffer, bool& failed);
    // Hands a handle's run to the host. A host fault goes to the handler;
    // when the program gives up, what is left stays gathered (false), to be
    // tried again. Quietly: no handler, and nothing is kept. Not while the
    // handler is being asked about a hand-over (false unless nothing is
    // gathered).
    bool hand_over(dos::OpenFile& file, bool quietly = false);
    void hand_over_all();
    // The runs of the handles on one file, or on its other handles only.
    void hand_over_file(dos::OpenFile& file, bool its_own_too);
    // The host space set aside beyond the file's end, given back.
    void give_back_reserve(dos::OpenFile& file);
    // The same for every handle open on one host file (its device and inode).
    void give_back_reserves(uint64_t device, uint64_t inode);

    DosResult<uint16_t> read_console(dos::OpenFile& file, std::span<uint8_t> buffer);
    DosResult<uint16_t> write_console(dos::OpenFile& file, std::span<const uint8_t> buffer);
    DosResult<uint16_t> read_clock(std::span<uint8_t> buffer);
    // Whether CON is the host's standard handles (console programs) rather
    // than the machine's screen and keyboard.
    bool console_on_host() const;
    // A Ctrl-Break typed while DOS itself waits for a key: the INT 23h
    // handler is called now; true when it returned and the program goes on.
    bool deliver_break();

    Machine& machine_;
    std::unique_ptr<State> state_;  // drives, handles, searches
    bool break_pending_ = false;
    uint64_t calls_made_ = 0;
    uint64_t halt_at_ = 0;  // 0: not armed; else the value of calls_made_ that halts
    Halt halt_how_ = Halt::stop;
    std::string journal_error_;  // why a journal could not begin, told at the cut
    bool handing_over_ = false;  // a hand-over is asking the handler, which may call DOS
    uint64_t file_size_limit_;   // the host's limit on the size of a file this process writes
};

}  // namespace vrx::machine
