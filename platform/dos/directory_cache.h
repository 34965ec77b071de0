// A drive's cache of host directory listings, kept exact by inotify so that
// DOS name lookups cost a map search instead of a directory read.
//
// Design. A listing belongs to a directory inode (device, inode number),
// not to a path: the caller opens the directory by path for every lookup
// (confined beneath the drive root) and hands the descriptor in, so a
// directory renamed, replaced or reached through a link is always the one
// the path names now. Each cached inode carries an inotify watch. Before
// every use the inotify queue is drained and each event applied to its
// listing: a name created or moved in is added, a name deleted or moved out
// is removed. The kernel queues an event before the call that caused it
// returns, so whatever another process (or DOS itself) changed before this
// call is in the listing now; no timestamps are trusted. A watch that goes
// (directory deleted, file system unmounted), a queue overflow or an event
// not understood drops the listing concerned, or all of them, and the next
// use reads the directory again.
//
// Invariant: a cached listing equals its directory's contents as of the
// last drain, and has a live watch registered under its descriptor.
//
// When inotify cannot be had (no instance, the watch limit reached, a file
// system whose changes elsewhere inotify does not see), the directory is
// read afresh on every use, as if there were no cache.
//
// Kept resolutions. A caller that resolved a path through cached listings
// may pin each (listing, name) it relied on and keep the result while the
// cache's epoch stays the same: the epoch moves on as soon as an event
// touches a pinned name (created, removed, moved, its mode changed) or any
// listing is dropped, and every pin goes with it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/directory_names.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/unique_fd.h"

namespace vrx::machine::dos {

struct DirectoryCacheOptions {
    bool watch = true;              // false: read every directory afresh (tests use it)
    size_t max_directories = 64;    // least recently used dropped beyond this
};

// A directory inode: what a listing belongs to.
struct DirectoryIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator<(const DirectoryIdentity& other) const {
        return device != other.device ? device < other.device : inode < other.inode;
    }
    bool operator==(const DirectoryIdentity&) const = default;
};

class DirectoryCache {
public:
    explicit DirectoryCache(DirectoryCacheOptions options = {});
    ~DirectoryCache();
    DirectoryCache(const DirectoryCache&) = delete;
    DirectoryCache& operator=(const DirectoryCache&) = delete;

    // The names in the directory open as `directory_fd` (O_PATH will do);
    // null when it cannot be read. The result stays valid until the next
    // call.
    const DirectoryNames* names(int directory_fd);

    // The same, without taking in the queued events first (the caller just
    // did, with refresh()); `known` is the directory's identity when the
    // caller has it, which saves looking it up.
    const DirectoryNames* names_as_of_refresh(int directory_fd, const DirectoryIdentity* known = nullptr);
    // Takes in every queued event.
    void refresh() { drain(); }
    // This process changed a directory's names (made, removed or renamed
    // an entry): its next look refreshes, whatever it would have skipped.
    void note_change() { changed_ = true; }
    bool changed_since_refresh() const { return changed_; }
    // Lets every listing go, with its watch; the next use of a directory
    // reads it again.
    void forget() { drop_all(); }

    // The epoch of kept resolutions, and a pin on `name` in the listing of
    // `directory` (false when that listing is not being kept, so nothing
    // resolved through it may be kept).
    uint64_t epoch() const { return epoch_; }
    bool pin(const DirectoryIdentity& directory, const FcbName& name);

    // Whether listings are being kept (inotify is available).
    bool watching() const { return events_.valid(); }
    // How many directories' listings are kept now.
    size_t cached() const { return listings_.size(); }

private:
    using Identity = DirectoryIdentity;
    struct Listing {
        int watch = -1;
        uint64_t last_used = 0;
        DirectoryNames names;
    };

    void drain();
    void apply(int watch, uint32_t mask, const char* name);
    void drop(std::map<Identity, Listing>::iterator listing, bool remove_watch);
    void drop_all();
    void make_room();
    void new_epoch();

    DirectoryCacheOptions options_;
    UniqueFd events_;                       // the inotify instance; invalid: no caching
    std::map<Identity, Listing> listings_;
    std::unordered_map<int, Identity> by_watch_;
    uint64_t use_clock_ = 0;
    DirectoryNames uncached_;               // what names() returns when it cannot cache
    uint64_t epoch_ = 0;
    bool changed_ = false;                  // note_change() since the last drain
    std::set<std::pair<int, FcbName>> pins_;  // (watch, name) that kept resolutions rely on
};

// Reads every name of an open directory (O_PATH will do); false when it
// cannot be read.
bool read_directory_names(int directory_fd, DirectoryNames& out);

}  // namespace vrx::machine::dos
