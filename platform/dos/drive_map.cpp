// Host access for a drive, confined beneath its root with openat2.
#include "platform/dos/drive_map.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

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

std::optional<HostDrive> HostDrive::open(const std::string& host_root, std::string& error) {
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
    return drive;
}

int HostDrive::open_beneath(const std::string& relative, int flags, mode_t mode) const {
    return openat2_beneath(root_.get(), relative, flags, mode);
}

std::optional<std::vector<HostEntry>> HostDrive::list(const std::string& directory) const {
    int fd = open_beneath(directory, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return std::nullopt;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::map<FcbName, HostEntry> by_name;
    while (dirent* d = readdir(dir)) {
        std::string host = d->d_name;
        std::optional<FcbName> name = parse_name(host);
        if (!name) continue;  // ".", "..", dot files, long names, odd characters
        auto known = by_name.find(*name);
        if (known != by_name.end() && known->second.host_name < host) continue;
        UniqueFd target(open_beneath(join_host(directory, host), O_PATH));
        struct stat st {};
        if (!target.valid() || fstat(target.get(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
        by_name[*name] = HostEntry{*name, host, st};
    }
    closedir(dir);
    std::vector<HostEntry> entries;
    entries.reserve(by_name.size());
    for (auto& [name, entry] : by_name) entries.push_back(std::move(entry));
    return entries;
}

// Looks at what a name leads to only for the host names that could be the
// one wanted, so opening a file in a directory of a thousand costs one
// directory read, not a thousand opens. The choice is list()'s: the
// byte-wise smallest host name whose target is a file or directory inside
// the drive.
std::optional<HostEntry> HostDrive::find(const std::string& directory, const FcbName& name) const {
    int fd = open_beneath(directory, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return std::nullopt;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::string> candidates;
    while (dirent* d = readdir(dir)) {
        std::optional<FcbName> parsed = parse_name(d->d_name);
        if (parsed && *parsed == name) candidates.emplace_back(d->d_name);
    }
    closedir(dir);
    std::sort(candidates.begin(), candidates.end());
    for (const std::string& host : candidates) {
        UniqueFd target(open_beneath(join_host(directory, host), O_PATH));
        struct stat st {};
        if (!target.valid() || fstat(target.get(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
        return HostEntry{name, host, st};
    }
    return std::nullopt;
}

std::optional<std::string> HostDrive::find_directory(std::span<const FcbName> directories) const {
    std::string path;
    for (const FcbName& name : directories) {
        std::optional<HostEntry> entry = find(path, name);
        if (!entry || !entry->is_directory()) return std::nullopt;
        path = join_host(path, entry->host_name);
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
    return renameat2(from.get(), from_name.c_str(), to.get(), to_name.c_str(), RENAME_NOREPLACE) == 0
               ? 0
               : errno;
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
