// A new host file's mode and owner taken from another file.
#include "platform/dos/host_likeness.h"

#include <unistd.h>

namespace vrx::machine::dos {

namespace {

// A copy's permissions: the source's, within those of a plain create (no
// execute, set-user or set-group bits: DOS has none to copy).
mode_t copy_permissions(const struct stat& of) { return (of.st_mode & 0666) | S_IWUSR; }

// The owner and group, or the group alone where the host allows no more;
// the file's status tells afterwards what was kept.
void give_owner(int fd, const struct stat& of) {
    if (fchown(fd, of.st_uid, of.st_gid) == 0) return;
    if (fchown(fd, uid_t(-1), of.st_gid) == 0) return;
}

}  // namespace

mode_t creation_mode(const HostLikeness* like) {
    if (!like) return 0666;
    return like->how == Dos::ModeOf::copied_file ? copy_permissions(like->like) : mode_t(S_IRUSR | S_IWUSR);
}

// The owner first, since a change of owner takes the set-user and
// set-group bits away; the mode then opens the file as far as the file it
// replaces was open, never further: what the owner or the group could not
// be kept for is not handed to whoever has the file instead.
void take_likeness(int fd, const HostLikeness& like, bool made_new) {
    const struct stat& of = like.like;
    if (like.how == Dos::ModeOf::copied_file) {
        struct stat now {};
        if (!made_new && fstat(fd, &now) == 0) fchmod(fd, now.st_mode & 0777 & copy_permissions(of));
        return;
    }
    give_owner(fd, of);
    struct stat now {};
    if (fstat(fd, &now) != 0) return;  // stays as it was made: owner-only
    mode_t mode = (of.st_mode & 07777) | S_IWUSR;
    if (now.st_uid != of.st_uid) mode &= ~mode_t(S_ISUID);
    if (now.st_gid != of.st_gid) mode &= ~mode_t(S_ISGID | S_IRWXG);
    fchmod(fd, mode);
}

}  // namespace vrx::machine::dos
