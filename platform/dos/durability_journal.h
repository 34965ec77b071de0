// What of a test drive's files has reached the disk, apart from what has
// only been written, so that a power cut can throw the rest away as a host
// crash does. A cut rewrites the drive's folder, so only drives a test
// made keep a journal (Dos::keep_durability_journal); never a user's.
//
// The model, the least a host keeps through a crash that its file system
// promises:
// - The journal begins when a power cut is armed: everything beneath the
//   drive's root then is on the disk, as after a sync.
// - A directory's names, each with what it leads to (a file, a directory
//   or a symbolic link and its text), reach the disk when the directory
//   itself is fsynced: on the disk it holds what it held at its last fsync
//   (or at the beginning). A name made, removed or renamed since is as it
//   was then: a new one vanishes, a removed one is back, a renamed one has
//   its old name.
// - A file's contents (its bytes, and with them its length, mode and
//   modification time) reach the disk when the file is fsynced: on the
//   disk it holds what it held at its last fsync (or at the beginning). A
//   file DOS made new since is empty on the disk until it is fsynced, and
//   so is any other file the journal never saw; a write or a truncation
//   since the last fsync is lost.
// - A directory DOS made since the beginning holds nothing on the disk
//   until it is fsynced itself.
// - Files and directories are known by their inode: a name leads on the
//   disk to what its inode held at the inode's own last fsync, wherever
//   the inode has moved since; several names of one file stay links of one
//   file. An inode number the host gives again to a file or directory DOS
//   makes is another file (or directory) than the one deleted: the names
//   on the disk that led to the old one still do.
// - Entries of other kinds (fifos, sockets, devices) are not kept.
// DOS makes the host sync in two places only, so those are where this
// model moves: a commit (68h) fsyncs the file and then the directory it
// was opened in, and a rename fsyncs the target's directory and then the
// source's when that is another. A create, write, close, delete, mkdir,
// rmdir, an attribute or a stamp reaches the disk only through a later
// sync.
//
// A cut rebuilds the folder from that: everything beneath the root goes,
// and the tree on the disk is written in its place (the root itself stays,
// with its mode). The journal then begins again from what was written.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace vrx::machine::dos {

class DurabilityJournal {
public:
    // Takes everything beneath the root (an open directory) as on the disk.
    // False, with a one-line reason, when the tree cannot be read.
    bool begin(int root_fd, std::string& error);
    bool begun() const { return begun_; }
    void end();  // forgets it all

    // What the host calls made (each after it succeeded).
    void file_synced(int fd);                                // fsync of a file
    void directory_synced(int directory_fd);                 // fsync of a directory
    void file_made(int fd);                                  // a create that made a new file
    void directory_made(int parent_fd, const std::string& name);  // a mkdir

    // Rebuilds the tree beneath the root as the disk holds it, and begins
    // again from it. False, with a one-line reason, when it cannot be
    // written (the folder then holds part of it).
    bool cut(int root_fd, std::string& error);

private:
    // An inode and how often DOS has made a file or directory with its
    // number since the beginning.
    using Inode = std::tuple<dev_t, ino_t, uint32_t>;
    Inode known_as(const struct stat& st) const;
    Inode made_anew(const struct stat& st);
    enum class Kind : uint8_t { file, directory, link };
    struct Entry {
        Kind kind = Kind::file;
        Inode inode{};
        std::string link_text;  // links only
    };
    struct Directory {
        mode_t mode = 0755;
        std::map<std::string, Entry> names;
    };
    struct File {
        std::string bytes;
        mode_t mode = 0644;
        timespec modified{};
    };

    // The file's contents as they are now, as on the disk.
    bool record_file(int fd);
    // The directory's names and mode as they are now.
    bool read_directory(int directory_fd, Directory& out, std::string& error) const;
    // The whole tree beneath an open directory, contents included.
    bool read_tree(int directory_fd, int depth, std::string& error);
    // Writes what the disk holds of the directory (by inode) into an empty
    // open directory; `written` maps each file's inode to the host path
    // (from the root) it was first written at, for its other links.
    bool write_tree(int root_fd, int directory_fd, const std::string& path, const Inode& inode, int depth,
                    std::map<Inode, std::string>& written, std::string& error) const;

    bool begun_ = false;
    Inode root_{};
    std::map<Inode, Directory> directories_;  // as on the disk
    std::map<Inode, File> files_;              // as on the disk
    std::map<std::pair<dev_t, ino_t>, uint32_t> made_;  // inodes made since the beginning
};

}  // namespace vrx::machine::dos
