// A DOS drive's host directory, and every host access made for it, confined
// beneath the drive's root by the kernel.
//
// The drive keeps an O_PATH descriptor of its root. Every open goes through
// openat2(2) relative to it with RESOLVE_BENEATH and RESOLVE_NO_MAGICLINKS,
// so no "..", absolute path or symbolic link (absolute, or relative and
// climbing out) can reach a host file outside the root; a link that stays
// inside works. Unlink, rename, mkdir and rmdir act on one host name inside
// a parent directory that was itself opened that way.
//
// Host paths here are relative to the root, components joined with '/'
// ("" is the root itself); every component is a host name read from a
// directory listing, never text from the program.
//
// Directory names come from the drive's DirectoryCache, so a lookup in a
// directory of a thousand files does not read all thousand; what a name
// leads to is still looked at on every lookup. A directory resolved from
// the root is kept (its host path and descriptor) while the cache says
// none of the names that led to it has changed; one reached through a
// symbolic link is resolved afresh every time.
#pragma once

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/directory_cache.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/unique_fd.h"

namespace vrx::machine::dos {

class DurabilityJournal;

// A host directory entry as DOS sees it.
struct HostEntry {
    FcbName dos_name{};
    std::string host_name;
    struct stat status{};  // of what the name leads to, inside the drive
    bool is_directory() const { return S_ISDIR(status.st_mode); }
    bool read_only() const { return (status.st_mode & S_IWUSR) == 0; }
};

std::string join_host(const std::string& directory, const std::string& name);

class HostDrive {
public:
    // Opens the host directory as a drive root; nothing, with a one-line
    // reason, when it is missing, no directory or unreadable. The options
    // choose how directory names are cached (tests turn watching off to
    // reach the path taken when inotify is unavailable).
    static std::optional<HostDrive> open(const std::string& host_root, std::string& error,
                                         DirectoryCacheOptions cache = {});
    // The same, the drive's listings kept in a cache it shares with others.
    static std::optional<HostDrive> open(const std::string& host_root, std::string& error,
                                         std::shared_ptr<DirectoryCache> cache);

    const std::string& host_root() const { return host_root_; }

    // openat2 beneath the root; -1 with errno set on failure.
    int open_beneath(const std::string& relative, int flags, mode_t mode = 0) const;
    // Writes an open file of the drive to the disk (fsync); 0 or an errno value.
    int sync_file(int fd) const;

    // The DOS view of a host directory: names that are valid 8.3 names,
    // regular files and directories only (what a name leads to must lie
    // inside the drive), sorted by DOS name. When several host names have
    // one DOS name (Readme.TXT, readme.txt), the one without capitals, else
    // the byte-wise smallest, stands for it, whatever order the directory
    // holds them in.
    // Nothing when the directory cannot be read.
    std::optional<std::vector<HostEntry>> list(const std::string& directory) const;

    // One entry of a directory by DOS name.
    std::optional<HostEntry> find(const std::string& directory, const FcbName& name) const;

    // Whether any host name in the directory parses to the DOS name,
    // whatever it leads to (a dangling link, a fifo, a link out of the
    // drive): such an entry is no file DOS can show, but it is the user's
    // and a rename must not land on it.
    bool has_host_names(const std::string& directory, const FcbName& name) const;

    // The first entry in list() order after `after` (nothing: from the
    // start) whose DOS name passes `name_wanted` and which then passes
    // `entry_wanted`; only names that pass the first are looked at.
    std::optional<HostEntry> next_entry(const std::string& directory, const std::optional<FcbName>& after,
                                        const std::function<bool(const FcbName&)>& name_wanted,
                                        const std::function<bool(const HostEntry&)>& entry_wanted) const;

    // Walks DOS directory names from the root to a host directory; nothing
    // when one is missing or is not a directory.
    std::optional<std::string> find_directory(std::span<const FcbName> directories) const;

    // Changes inside a directory; 0 or an errno value.
    int make_directory(const std::string& directory, const std::string& name) const;
    int remove(const std::string& directory, const std::string& name, bool is_directory) const;
    // Never replaces an existing host entry (EEXIST); a rename done is
    // written to the disk (both directories synced) before it returns.
    int rename(const std::string& from_directory, const std::string& from_name,
               const std::string& to_directory, const std::string& to_name) const;
    // Writes a directory's entries to the disk (fsync); 0 or an errno value.
    int sync_directory(const std::string& directory) const;
    int change_mode(const std::string& relative, mode_t mode) const;

    // Links (drive_links.cpp). The host path, relative to the root, of the
    // directory `relative` leads to, every link on the way followed, as
    // the kernel tells it; nothing when it cannot be told.
    std::optional<std::string> real_directory(const std::string& relative) const;
    // The text of the symbolic link a DOS name is in a directory: of the
    // host name DOS sees by it, when that is a link; when DOS sees none,
    // of the first of its host names that is a link (one that leads to
    // nothing yet, or out of the drive). Nothing when the name is no link.
    std::optional<std::string> link_text(const std::string& directory, const FcbName& name) const;
    // While a power cut is armed, the journal of the drive is told each
    // host call that moves what is on the disk: a file synced, a directory
    // synced, a file made new (an open with O_CREAT | O_EXCL), a directory
    // made (durability_journal.h). Null: none is told.
    void keep_journal(DurabilityJournal* journal) { journal_ = journal; }

    // The file system holding the root; 0 or an errno value.
    int space(struct statvfs& out) const;

    // Whether directory listings are being kept between lookups.
    bool caching() const { return cache_ && cache_->watching(); }
    // The host's changes are taken in once while *stamp stays the same
    // (DOS counts its calls there), not at every lookup of one call.
    void take_changes_once_per(const uint64_t* stamp) { stamp_ = stamp; }

private:
    // Tells the listings that this drive changed a directory's names.
    void changed() const;
    // A directory resolved from the root and kept while the cache's epoch
    // stays what it was when it was resolved.
    struct KeptDirectory {
        std::vector<FcbName> dos_path;
        std::string host_path;
        UniqueFd fd;  // O_PATH
        DirectoryIdentity identity;
    };
    // A directory open for one lookup: kept (borrowed) or opened for it.
    struct OpenDirectory {
        UniqueFd owned;
        int fd = -1;
        const DirectoryIdentity* identity = nullptr;  // when known
    };
    static constexpr size_t max_kept = 16;

    // Takes in the host's changes; every lookup starts with it.
    void refresh() const;
    // The host names of an open directory; null when it cannot be read.
    // Valid until the next lookup.
    const DirectoryNames* names_in(const OpenDirectory& directory) const;
    // The host names one DOS name stands for in an open directory; empty
    // when there are none (or it cannot be read). Valid as names_in's.
    DirectoryNames::Hosts host_names_in(const OpenDirectory& directory, const FcbName& name) const;
    // A directory beneath the root ("" is the root).
    OpenDirectory open_directory(const std::string& directory) const;
    // The first of a DOS name's host names (sorted) that leads to a regular
    // file or a directory inside the drive; a directory comes with its
    // descriptor (O_PATH) when `want_fd`.
    struct Target {
        std::string host;
        struct stat status{};
        UniqueFd fd;
        bool through_link = false;
    };
    std::optional<Target> first_usable(int directory_fd, const std::string& directory,
                                       DirectoryNames::Hosts hosts, bool want_fd) const;

    std::string host_root_;
    UniqueFd root_;
    DirectoryIdentity root_identity_;
    mutable std::vector<KeptDirectory> kept_;
    mutable uint64_t kept_epoch_ = 0;
    const uint64_t* stamp_ = nullptr;
    DurabilityJournal* journal_ = nullptr;
    mutable uint64_t refreshed_at_ = UINT64_MAX;  // *stamp_ at the last refresh
    // Remembers only what the host holds, so lookups through it stay const:
    // whether a name is found never depends on what was cached.
    mutable std::shared_ptr<DirectoryCache> cache_;
};

}  // namespace vrx::machine::dos
