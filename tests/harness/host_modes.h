// Small helpers for tests of what the host keeps of a file beside its
// bytes: the process's umask for a while, and a host file's mode and links.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vrx::test {

// The umask for the life of the guard; the one before comes back after.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(before_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t before_;
};

// The permission bits (07777) of what a host path leads to; -1 when nothing.
inline int host_mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Whether the host path itself is a symbolic link.
inline bool host_link(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace vrx::test
