// What the host's symbolic links in a drive are and where they lead, for
// the true-name service and the machine's own link extension.
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include "platform/dos/drive_map.h"

namespace vrx::machine::dos {

namespace {

// The host's absolute path of an open descriptor, as the kernel keeps it.
std::optional<std::string> path_of(int fd) {
    char text[PATH_MAX];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(proc.c_str(), text, sizeof text);
    if (n <= 0 || size_t(n) >= sizeof text || text[0] != '/') return std::nullopt;
    return std::string(text, size_t(n));
}

}  // namespace

// Opened beneath the root, so the kernel has followed every link on the
// way inside the drive; its own path of the directory is then the real one.
std::optional<std::string> HostDrive::real_directory(const std::string& relative) const {
    UniqueFd here(open_beneath(relative, O_PATH | O_DIRECTORY));
    if (!here.valid()) return std::nullopt;
    const std::optional<std::string> root = path_of(root_.get()), path = path_of(here.get());
    if (!root || !path) return std::nullopt;
    if (*path == *root) return std::string();
    const std::string prefix = *root == "/" ? *root : *root + "/";
    if (!path->starts_with(prefix)) return std::nullopt;
    return path->substr(prefix.size());
}

std::optional<std::string> HostDrive::link_text(const std::string& directory, const FcbName& name) const {
    refresh();
    OpenDirectory dir = open_directory(directory);
    if (dir.fd < 0) return std::nullopt;
    const DirectoryNames::Hosts hosts = host_names_in(dir, name);
    if (hosts.empty()) return std::nullopt;
    const std::optional<Target> seen = first_usable(dir.fd, directory, hosts, false);
    for (const NamedHost& named : hosts) {
        const char* host = named.host();
        if (seen && host != seen->host) continue;
        char text[PATH_MAX];
        const ssize_t n = readlinkat(dir.fd, host, text, sizeof text);  // fails on what is no link
        if (n > 0 && size_t(n) < sizeof text) return std::string(text, size_t(n));
        if (seen) break;
    }
    return std::nullopt;
}

}  // namespace vrx::machine::dos
