// Host access for a drive, confined beneath its root with openat2.
#include "platform/dos/drive_map.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    drive.cache_ = std::make_unique<DirectoryCache>(cache);
    return drive;
}

int HostDrive::open_beneath(const std::string& relative, int flags, mode_t mode) const {
    return openat2_beneath(root_.get(), relative, flags, mode);
}

const DirectoryNames* HostDrive::names_in(int directory_fd) const {
    if (!cache_) cache_ = std::make_unique<DirectoryCache>(DirectoryCacheOptions{.watch = false});
    return cache_->names(directory_fd);
}

UniqueFd HostDrive::open_directory(const std::string& directory) const {
    if (directory.empty()) return UniqueFd(fcntl(root_.get(), F_DUPFD_CLOEXEC, 0));
    return UniqueFd(open_beneath(directory, O_PATH | O_DIRECTORY));
}

// Opens each candidate beneath the root, so a link is followed only while
// it stays inside the drive; the first that leads to a regular file or a
// directory is the one.
std::optional<HostDrive::Target> HostDrive::first_usable(const std::string& directory,
                                                         const std::vector<std::string>& hosts) const {
    for (const std::string& host : hosts) {
        Target target{host, {}, UniqueFd(open_beneath(join_host(directory, host), O_PATH))};
        if (!target.fd.valid() || fstat(target.fd.get(), &target.status) != 0) continue;
        if (S_ISREG(target.status.st_mode) || S_ISDIR(target.status.st_mode)) return target;
    }
    return std::nullopt;
}

std::optional<std::vector<HostEntry>> HostDrive::list(const std::string& directory) const {
    UniqueFd dir = open_directory(directory);
    if (!dir.valid()) return std::nullopt;
    const DirectoryNames* names = names_in(dir.get());
    if (!names) return std::nullopt;
    std::vector<HostEntry> entries;
    entries.reserve(names->size());
    for (const auto& [name, hosts] : *names)
        if (std::optional<Target> target = first_usable(directory, hosts))
            entries.push_back(HostEntry{name, target->host, target->status});
    return entries;
}

// Looks at what a name leads to only for the host names that could be the
// one wanted, so opening a file in a directory of a thousand costs a map
// search, not a thousand opens. The choice is list()'s.
std::optional<HostEntry> HostDrive::find(const std::string& directory, const FcbName& name) const {
    UniqueFd dir = open_directory(directory);
    if (!dir.valid()) return std::nullopt;
    const DirectoryNames* names = names_in(dir.get());
    if (!names) return std::nullopt;
    auto known = names->find(name);
    if (known == names->end()) return std::nullopt;
    std::optional<Target> target = first_usable(directory, known->second);
    if (!target) return std::nullopt;
    return HostEntry{name, target->host, target->status};
}

bool HostDrive::has_host_names(const std::string& directory, const FcbName& name) const {
    UniqueFd dir = open_directory(directory);
    if (!dir.valid()) return false;
    const DirectoryNames* names = names_in(dir.get());
    return names && names->count(name) != 0;
}

// Each directory found is looked in through the descriptor that checked
// it, so a component costs one open, not two.
std::optional<std::string> HostDrive::find_directory(std::span<const FcbName> directories) const {
    std::string path;
    UniqueFd dir = open_directory(path);
    for (const FcbName& name : directories) {
        if (!dir.valid()) return std::nullopt;
        const DirectoryNames* names = names_in(dir.get());
        if (!names) return std::nullopt;
        auto known = names->find(name);
        if (known == names->end()) return std::nullopt;
        std::optional<Target> target = first_usable(path, known->second);
        if (!target || !S_ISDIR(target->status.st_mode)) return std::nullopt;
        path = join_host(path, target->host);
        dir = std::move(target->fd);
    }
    return path;
}

int HostDrive::make_directory(const std::string& directory, const std::string& name) const {
    UniqueFd parent(open_beneath(directory, O_PATH | O_DIRECTORY));
    if (!parent.valid()) return errno;
    return mkdirat(parent.get(), name.c_str(), 0777) == 0 ? 0 : errno;
}

int HostDrive::remove(const std::string& directory, const std::string& name, bool is_directory) const {
    UniqueFd parent(open_beneath(directory, O_PATH | O_DIRECTORY));
    if (!parent.valid()) return errno;
    return unlinkat(parent.get(), name.c_str(), is_directory ? AT_REMOVEDIR : 0) == 0 ? 0 : errno;
}

int HostDrive::rename(const std::string& from_directory, const std::string& from_name,
                      const std::string& to_directory, const std::string& to_name) const {
    UniqueFd from(open_beneath(from_directory, O_PATH | O_DIRECTORY));
    if (!from.valid()) return errno;
    UniqueFd to(open_beneath(to_directory, O_PATH | O_DIRECTORY));
    if (!to.valid()) return errno;
    if (renameat2(from.get(), from_name.c_str(), to.get(), to_name.c_str(), RENAME_NOREPLACE) != 0)
        return errno;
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
    return ::fsync(dir.get()) == 0 ? 0 : errno;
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
