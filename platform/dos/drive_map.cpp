// Host access for a drive, confined beneath its root with openat2.
#include "platform/dos/drive_map.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/durability_journal.h"

namespace vrx::machine::dos {

namespace {

// fchmodat2(2) changes the mode through an O_PATH descriptor, so a mode
// change never follows a name a second time; older C libraries lack its
// number, which is the same on every architecture.
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

int openat2_beneath(int root, const std::string& relative, int flags, mode_t mode) {
    open_how how{};
    how.flags = uint64_t(flags | O_CLOEXEC);
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const char* path = relative.empty() ? "." : relative.c_str();
    for (;;) {
        long fd = syscall(SYS_openat2, root, path, &how, sizeof how);
        if (fd >= 0 || errno != EAGAIN) return int(fd);  // EAGAIN: a rename raced the lookup
    }
}

}  // namespace

std::string join_host(const std::string& directory, const std::string& name) {
    return directory.empty() ? name : directory + "/" + name;
}

std::optional<HostDrive> HostDrive::open(const std::string& host_root, std::string& error,
                                         DirectoryCacheOptions cache) {
    return open(host_root, error, std::make_shared<DirectoryCache>(cache));
}

std::optional<HostDrive> HostDrive::open(const std::string& host_root, std::string& error,
                                         std::shared_ptr<DirectoryCache> cache) {
    UniqueFd probe(::open(host_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!probe.valid()) {
        error = "cannot use \"" + host_root + "\" as a drive: " + std::strerror(errno);
        return std::nullopt;
    }
    HostDrive drive;
    drive.host_root_ = host_root;
    drive.root_.reset(::open(host_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!drive.root_.valid()) {
        error = "cannot use \"" + host_root + "\" as a drive: " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat root {};
    if (fstat(drive.root_.get(), &root) == 0) drive.root_identity_ = DirectoryIdentity{root.st_dev, root.st_ino};
    drive.cache_ = std::move(cache);
    return drive;
}

int HostDrive::open_beneath(const std::string& relative, int flags, mode_t mode) const {
    const int fd = openat2_beneath(root_.get(), relative, flags, mode);
    if (fd >= 0 && (flags & O_CREAT)) changed();
    if (fd >= 0 && journal_ && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) journal_->file_made(fd);
    return fd;
}

int HostDrive::sync_file(int fd) const {
    if (::fsync(fd) != 0) return errno;
    if (journal_) journal_->file_synced(fd);
    return 0;
}

// The listings take the program's own changes in at the next look, even
// one in the same step (Dos::OneLook) that would take in nothing else.
void HostDrive::changed() const {
    if (cache_) cache_->note_change();
}

void HostDrive::refresh() const {
    if (!cache_) cache_ = std::make_shared<DirectoryCache>(DirectoryCacheOptions{.watch = false});
    if (!stamp_ || *stamp_ != refreshed_at_ || cache_->changed_since_refresh()) cache_->refresh();
    if (stamp_) refreshed_at_ = *stamp_;
    if (cache_->epoch() != kept_epoch_) {
        kept_.clear();
        kept_epoch_ = cache_->epoch();
    }
}

const DirectoryNames* HostDrive::names_in(const OpenDirectory& directory) const {
    return cache_->names_as_of_refresh(directory.fd, directory.identity);
}

HostDrive::OpenDirectory HostDrive::open_directory(const std::string& directory) const {
    OpenDirectory out;
    if (directory.empty()) {
        out.fd = root_.get();
        out.identity = &root_identity_;
        return out;
    }
    for (const KeptDirectory& kept : kept_) {
        if (kept.host_path == directory) {
            out.fd = kept.fd.get();
            out.identity = &kept.identity;
            return out;
        }
    }
    out.owned.reset(open_beneath(directory, O_PATH | O_DIRECTORY));
    out.fd = out.owned.get();
    return out;
}

// A name that is no link is looked at where it is, in the directory that
// was itself opened beneath the root. A link is opened beneath the root, so
// it is followed only while it stays inside the drive. The first that leads
// to a regular file or a directory is the one.
std::optional<HostDrive::Target> HostDrive::first_usable(int directory_fd, const std::string& directory,
                                                         DirectoryNames::Hosts hosts,
                                                         bool want_fd) const {
    for (const NamedHost& named : hosts) {
        Target target{named.host(), {}, UniqueFd(), false};
        const std::string& host = target.host;
        if (fstatat(directory_fd, host.c_str(), &target.status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISLNK(target.status.st_mode)) {
            target.fd.reset(open_beneath(join_host(directory, host), O_PATH));
            if (!target.fd.valid() || fstat(target.fd.get(), &target.status) != 0) continue;
            target.through_link = true;
        } else if (want_fd && S_ISDIR(target.status.st_mode)) {
            // No '/' and no ".." in a listed name: this stays beneath the root.
            target.fd.reset(openat(directory_fd, host.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!target.fd.valid() || fstat(target.fd.get(), &target.status) != 0) continue;
        }
        if (S_ISREG(target.status.st_mode) || S_ISDIR(target.status.st_mode)) return target;
    }
    return std::nullopt;
}

std::optional<std::vector<HostEntry>> HostDrive::list(const std::string& directory) const {
    refresh();
    OpenDirectory dir = open_directory(directory);
    if (dir.fd < 0) return std::nullopt;
    const DirectoryNames* names = names_in(dir);
    if (!names) return std::nullopt;
    std::vector<HostEntry> entries;
    entries.reserve(names->size());
    for (size_t at = 0; at < names->size();) {
        const DirectoryNames::Hosts hosts = names->group_at(at);
        at += hosts.size();
        if (std::optional<Target> target = first_usable(dir.fd, directory, hosts, false))
            entries.push_back(HostEntry{hosts.front().name, target->host, target->status});
    }
    return entries;
}

// Looks at what a name leads to only for the host names that could be the
// one wanted, so opening a file in a directory of a thousand costs a map
// search, not a thousand looks. The choice is list()'s.
std::optional<HostEntry> HostDrive::find(const std::string& directory, const FcbName& name) const {
    refresh();
    OpenDirectory dir = open_directory(directory);
    if (dir.fd < 0) return std::nullopt;
    const DirectoryNames::Hosts hosts = host_names_in(dir, name);
    if (hosts.empty()) return std::nullopt;
    std::optional<Target> target = first_usable(dir.fd, directory, hosts, false);
    if (!target) return std::nullopt;
    return HostEntry{name, target->host, target->status};
}

DirectoryNames::Hosts HostDrive::host_names_in(const OpenDirectory& directory, const FcbName& name) const {
    const DirectoryNames* names = names_in(directory);
    return names ? names->hosts_of(name) : DirectoryNames::Hosts();
}

bool HostDrive::has_host_names(const std::string& directory, const FcbName& name) const {
    refresh();
    OpenDirectory dir = open_directory(directory);
    return dir.fd >= 0 && !host_names_in(dir, name).empty();
}

// Names are matched before anything is looked at, so a search costs a look
// at each entry it returns (and at those the second test turns away).
std::optional<HostEntry> HostDrive::next_entry(const std::string& directory, const std::optional<FcbName>& after,
                                               const std::function<bool(const FcbName&)>& name_wanted,
                                               const std::function<bool(const HostEntry&)>& entry_wanted) const {
    refresh();
    OpenDirectory dir = open_directory(directory);
    if (dir.fd < 0) return std::nullopt;
    const DirectoryNames* names = names_in(dir);
    if (!names) return std::nullopt;
    for (size_t at = names->first_after(after); at < names->size();) {
        const DirectoryNames::Hosts hosts = names->group_at(at);
        at += hosts.size();
        if (!name_wanted(hosts.front().name)) continue;
        std::optional<Target> target = first_usable(dir.fd, directory, hosts, false);
        if (!target) continue;
        HostEntry entry{hosts.front().name, target->host, target->status};
        if (entry_wanted(entry)) return entry;
    }
    return std::nullopt;
}

// Each directory found is looked in through the descriptor that checked
// it, so a component costs one open, not two. The result is kept when
// every listing on the way is watched and no component is a link; each
// name it relied on is pinned, so a change to any of them ends it.
std::optional<std::string> HostDrive::find_directory(std::span<const FcbName> directories) const {
    refresh();
    if (directories.empty()) return std::string();
    for (const KeptDirectory& kept : kept_)
        if (std::equal(kept.dos_path.begin(), kept.dos_path.end(), directories.begin(), directories.end()))
            return kept.host_path;
    uint64_t epoch = cache_->epoch();
    bool keepable = caching();
    std::string path;
    OpenDirectory dir = open_directory(path);
    DirectoryIdentity here = root_identity_;
    for (const FcbName& name : directories) {
        if (dir.fd < 0) return std::nullopt;
        const DirectoryNames* names = names_in(dir);
        if (!names) return std::nullopt;
        const DirectoryNames::Hosts known = names->hosts_of(name);
        if (known.empty()) return std::nullopt;
        std::optional<Target> target = first_usable(dir.fd, path, known, true);
        if (!target || !S_ISDIR(target->status.st_mode)) return std::nullopt;
        keepable = keepable && !target->through_link && cache_->pin(here, name);
        path = join_host(path, target->host);
        here = DirectoryIdentity{target->status.st_dev, target->status.st_ino};
        dir.owned = std::move(target->fd);
        dir.fd = dir.owned.get();
        dir.identity = &here;
    }
    if (keepable && cache_->epoch() == epoch) {
        if (kept_.size() >= max_kept) kept_.erase(kept_.begin());
        kept_.push_back(KeptDirectory{std::vector<FcbName>(directories.begin(), directories.end()), path,
                                      std::move(dir.owned), here});
    }
    return path;
}

int HostDrive::make_directory(const std::string& directory, const std::string& name) const {
    UniqueFd parent(open_beneath(directory, O_PATH | O_DIRECTORY));
    if (!parent.valid()) return errno;
    if (mkdirat(parent.get(), name.c_str(), 0777) != 0) return errno;
    changed();
    if (journal_) journal_->directory_made(parent.get(), name);
    return 0;
}

int HostDrive::remove(const std::string& directory, const std::string& name, bool is_directory) const {
    UniqueFd parent(open_beneath(directory, O_PATH | O_DIRECTORY));
    if (!parent.valid()) return errno;
    if (unlinkat(parent.get(), name.c_str(), is_directory ? AT_REMOVEDIR : 0) != 0) return errno;
    changed();
    return 0;
}

int HostDrive::rename(const std::string& from_directory, const std::string& from_name,
                      const std::string& to_directory, const std::string& to_name) const {
    UniqueFd from(open_beneath(from_directory, O_PATH | O_DIRECTORY));
    if (!from.valid()) return errno;
    UniqueFd to(open_beneath(to_directory, O_PATH | O_DIRECTORY));
    if (!to.valid()) return errno;
    if (renameat2(from.get(), from_name.c_str(), to.get(), to_name.c_str(), RENAME_NOREPLACE) != 0)
        return errno;
    changed();
    // The rename has happened; a directory that cannot be synced is no
    // reason to report it as not done.
    sync_directory(to_directory);
    if (from_directory != to_directory) sync_directory(from_directory);
    return 0;
}

int HostDrive::sync_directory(const std::string& directory) const {
    // fsync needs a descriptor opened for reading; O_PATH will not do.
    UniqueFd dir(open_beneath(directory, O_RDONLY | O_DIRECTORY));
    if (!dir.valid()) return errno;
    if (::fsync(dir.get()) != 0) return errno;
    if (journal_) journal_->directory_synced(dir.get());
    return 0;
}

int HostDrive::change_mode(const std::string& relative, mode_t mode) const {
    UniqueFd target(open_beneath(relative, O_PATH));
    if (!target.valid()) return errno;
    if (syscall(SYS_fchmodat2, target.get(), "", mode, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOSYS && errno != EINVAL) return errno;
    // A kernel without fchmodat2: change it through a descriptor of the
    // file itself, opened beneath the root like any other.
    UniqueFd file(open_beneath(relative, O_RDONLY | O_NONBLOCK));
    if (!file.valid()) return errno;
    return fchmod(file.get(), mode) == 0 ? 0 : errno;
}

int HostDrive::space(struct statvfs& out) const {
    return fstatvfs(root_.get(), &out) == 0 ? 0 : errno;
}

}  // namespace vrx::machine::dos
