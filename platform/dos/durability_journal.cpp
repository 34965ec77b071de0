// Following what of a drive's tree is on the disk, and writing it back at
// a power cut.
#include "platform/dos/durability_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos/unique_fd.h"

namespace vrx::machine::dos {

namespace {

constexpr int max_depth = 64;  // deeper than any DOS path can reach

std::string reason(const std::string& what, const std::string& path) {
    return what + " \"" + (path.empty() ? "." : path) + "\": " + std::strerror(errno);
}

std::string joined(const std::string& directory, const std::string& name) {
    return directory.empty() ? name : directory + "/" + name;
}

// The names in an open directory, without "." and "..".
bool names_in(int directory_fd, std::vector<std::string>& names) {
    // Opens the directory a second time because fdopendir takes the descriptor over and closedir
    // closes it. The caller's own descriptor stays open, and the listing starts at the first entry
    // whatever was read through the other one.
    const int own = openat(directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return false;
    DIR* listing = fdopendir(own);
    if (!listing) {
        ::close(own);
        return false;
    }
    // readdir returns null both at the end and on an error, so only errno, cleared beforehand,
    // tells the two apart. It is looked at before closedir, which may set it too.
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const bool read = errno == 0;
    closedir(listing);
    return read;
}

// The bytes of an open file, read through a descriptor of its own (the
// one DOS holds may be open for writing only).
bool read_bytes(int fd, std::string& bytes) {
    UniqueFd own(::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const int from = own.valid() ? own.get() : fd;
    bytes.clear();
    char buffer[65536];
    // pread takes its offset from `at`, so even when the reopen failed and `fd` itself is read,
    // the program's file position does not move.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.append(buffer, size_t(n));
        at += n;
    }
}

// A write may take fewer bytes than asked, so each round goes on from `done`. A result of 0 counts
// as failure, which keeps the loop from spinning.
bool write_bytes(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Everything in an open directory goes, directories with what they hold.
bool remove_beneath(int directory_fd, const std::string& path, int depth, std::string& error) {
    // The names are collected before the first unlink, so the listing is not read while its
    // entries are disappearing.
    std::vector<std::string> names;
    if (depth > max_depth || !names_in(directory_fd, names)) {
        error = reason("cannot read", path);
        return false;
    }
    for (const std::string& name : names) {
        struct stat st {};
        // Without following links, a symbolic link is removed itself and what it leads to is left
        // alone.
        if (fstatat(directory_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            UniqueFd inner(openat(directory_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!inner.valid()) {
                error = reason("cannot open", joined(path, name));
                return false;
            }
            fchmod(inner.get(), 0700);  // a read-only directory gives its names up too
            if (!remove_beneath(inner.get(), joined(path, name), depth + 1, error)) return false;
        }
        if (unlinkat(directory_fd, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0) {
            error = reason("cannot remove", joined(path, name));
            return false;
        }
    }
    return true;
}

}  // namespace

// Records one level only: names, kinds, link texts and inode keys, but no file bytes. Fifos,
// sockets and devices are left out, so a cut removes them and does not write them back.
bool DurabilityJournal::read_directory(int directory_fd, Directory& out, std::string& error) const {
    struct stat self {};
    std::vector<std::string> names;
    if (fstat(directory_fd, &self) != 0 || !names_in(directory_fd, names)) {
        error = reason("cannot read a directory", "");
        return false;
    }
    out = Directory{mode_t(self.st_mode & 07777), {}};
    for (const std::string& name : names) {
        struct stat st {};
        if (fstatat(directory_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        Entry entry{Kind::file, known_as(st), {}};
        if (S_ISDIR(st.st_mode)) {
            entry.kind = Kind::directory;
        } else if (S_ISLNK(st.st_mode)) {
            entry.kind = Kind::link;
            // Some file systems report a link's size as 0, hence the floor of 4096. readlinkat
            // adds no terminator, so the text is taken by its returned length.
            std::vector<char> text(std::max<size_t>(size_t(st.st_size) + 1, 4096));
            const ssize_t n = readlinkat(directory_fd, name.c_str(), text.data(), text.size());
            if (n < 0) continue;
            entry.link_text.assign(text.data(), size_t(n));
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        out.names.emplace(name, std::move(entry));
    }
    return true;
}

bool DurabilityJournal::read_tree(int directory_fd, int depth, std::string& error) {
    struct stat self {};
    if (depth > max_depth || fstat(directory_fd, &self) != 0) {
        error = reason("cannot read a directory", "");
        return false;
    }
    // This reference is used while the recursion below adds further directories, so directories_
    // must be a container whose elements stay put as it grows.
    Directory& directory = directories_[known_as(self)];
    if (!read_directory(directory_fd, directory, error)) return false;
    for (const auto& [name, entry] : directory.names) {
        if (entry.kind == Kind::directory) {
            UniqueFd inner(openat(directory_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!inner.valid() || !read_tree(inner.get(), depth + 1, error)) {
                if (error.empty()) error = reason("cannot open", name);
                return false;
            }
        } else if (entry.kind == Kind::file && !files_.count(entry.inode)) {
            UniqueFd file(openat(directory_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!file.valid() || !record_file(file.get())) {
                error = reason("cannot read", name);
                return false;
            }
        }
    }
    return true;
}

// begun_ is set only after the whole tree has been read, so after a failed begin the notifications
// do nothing and cut refuses.
bool DurabilityJournal::begin(int root_fd, std::string& error) {
    end();
    struct stat root {};
    if (fstat(root_fd, &root) != 0) {
        error = reason("cannot read the drive's folder", "");
        return false;
    }
    root_ = known_as(root);
    if (!read_tree(root_fd, 0, error)) return false;
    begun_ = true;
    return true;
}

// The old record is replaced only once all bytes have been read, so a failed read leaves the state
// of the previous sync in force. The whole file is held in memory.
bool DurabilityJournal::record_file(int fd) {
    struct stat st {};
    File file;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !read_bytes(fd, file.bytes)) return false;
    file.mode = mode_t(st.st_mode & 07777);
    file.modified = st.st_mtim;
    files_[known_as(st)] = std::move(file);
    return true;
}

void DurabilityJournal::end() {
    begun_ = false;
    directories_.clear();
    files_.clear();
    made_.clear();
}

// Later writes do not count until the next sync: a file synced at 100 bytes and then grown to 150
// comes back from a cut with 100.
void DurabilityJournal::file_synced(int fd) {
    if (begun_) record_file(fd);
}

// Names added or removed since the directory's last sync are undone by a cut, because only this
// call replaces its recorded names. The bytes of the files named are not taken here; those follow
// file_synced.
void DurabilityJournal::directory_synced(int directory_fd) {
    struct stat self {};
    Directory directory;
    std::string ignored;
    if (!begun_ || fstat(directory_fd, &self) != 0 || !read_directory(directory_fd, directory, ignored)) return;
    directories_[known_as(self)] = std::move(directory);
}

// The host may reuse an inode number after a delete, so the key also carries how often that number
// was made anew. If inode 7 was read at begin, its key ends in 0; a new file given number 7 gets
// 1, and an old directory record naming the first still finds the old bytes.
DurabilityJournal::Inode DurabilityJournal::known_as(const struct stat& st) const {
    const auto made = made_.find({st.st_dev, st.st_ino});
    return Inode{st.st_dev, st.st_ino, made == made_.end() ? 0 : made->second};
}

// Call this once per creation: each call raises the count and so starts a new key. Looking the
// inode up afterwards is known_as's job.
DurabilityJournal::Inode DurabilityJournal::made_anew(const struct stat& st) {
    return Inode{st.st_dev, st.st_ino, ++made_[{st.st_dev, st.st_ino}]};
}

// The new file is recorded as empty, since none of its data is synced yet. Its name survives a cut
// only once its directory has been synced as well.
void DurabilityJournal::file_made(int fd) {
    struct stat st {};
    if (!begun_ || fstat(fd, &st) != 0) return;
    files_[made_anew(st)] = File{{}, mode_t(st.st_mode & 07777), st.st_mtim};
}

// The parent's record is left as it was, so a cut before the parent is synced loses the new
// directory.
void DurabilityJournal::directory_made(int parent_fd, const std::string& name) {
    struct stat st {};
    if (!begun_ || fstatat(parent_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    directories_[made_anew(st)] = Directory{mode_t(st.st_mode & 07777), {}};
}

// Expects an empty directory to fill. `written` maps each inode to its first path from the root,
// which serves both to skip repeated directories and to link repeated files.
bool DurabilityJournal::write_tree(int root_fd, int directory_fd, const std::string& path, const Inode& inode,
                                   int depth, std::map<Inode, std::string>& written, std::string& error) const {
    const auto found = directories_.find(inode);
    if (found == directories_.end()) return true;  // made since, never synced: empty
    for (const auto& [name, entry] : found->second.names) {
        const std::string here = joined(path, name);
        if (entry.kind == Kind::link) {
            if (symlinkat(entry.link_text.c_str(), directory_fd, name.c_str()) != 0) {
                error = reason("cannot write", here);
                return false;
            }
            continue;
        }
        if (entry.kind == Kind::directory) {
            // A directory is written once, wherever its names led (a tree
            // read at several moments could name one twice).
            if (depth >= max_depth || written.count(entry.inode)) continue;
            // Noted before descending, so a record further down that names this directory again
            // cannot make the recursion go round.
            written.emplace(entry.inode, here);
            UniqueFd inner;
            if (mkdirat(directory_fd, name.c_str(), 0700) == 0)
                inner.reset(openat(directory_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!inner.valid()) {
                error = reason("cannot write", here);
                return false;
            }
            if (!write_tree(root_fd, inner.get(), here, entry.inode, depth + 1, written, error)) return false;
            const auto inner_directory = directories_.find(entry.inode);
            // The recorded mode comes last: a directory without write permission could refuse the
            // entries written into it. fchmod is also not narrowed by the umask, as the mode given
            // to mkdirat is.
            fchmod(inner.get(), inner_directory == directories_.end() ? 0755 : inner_directory->second.mode);
            continue;
        }
        // A further name of a file already written becomes a hard link to it. The stored path is
        // relative to the root, hence root_fd and not directory_fd as its base.
        if (const auto link = written.find(entry.inode); link != written.end()) {
            if (linkat(root_fd, link->second.c_str(), directory_fd, name.c_str(), 0) != 0) {
                error = reason("cannot write", here);
                return false;
            }
            continue;
        }
        const auto file = files_.find(entry.inode);
        UniqueFd out(openat(directory_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.valid() || (file != files_.end() && !write_bytes(out.get(), file->second.bytes))) {
            error = reason("cannot write", here);
            return false;
        }
        fchmod(out.get(), file == files_.end() ? 0644 : file->second.mode);
        if (file != files_.end()) {
            // Set after the bytes, because writing them would move the modification time to now.
            const timespec times[2] = {file->second.modified, file->second.modified};
            futimens(out.get(), times);
        }
        written.emplace(entry.inode, here);
    }
    return true;
}

// Clearing the tree has to come first, since write_tree's mkdirat and exclusive opens fail on a
// name that exists. The root directory itself stays, so root_fd remains usable throughout.
bool DurabilityJournal::cut(int root_fd, std::string& error) {
    if (!begun_) {
        error = "no journal begun";
        return false;
    }
    std::map<Inode, std::string> written;
    if (!remove_beneath(root_fd, "", 0, error) || !write_tree(root_fd, root_fd, "", root_, 0, written, error))
        return false;
    // The files just written have inodes of their own, which the old keys do not match, so the
    // journal starts afresh with the restored tree as what is on the disk.
    return begin(root_fd, error);
}

}  // namespace vrx::machine::dos
