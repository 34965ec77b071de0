// Cached host directory listings, kept exact by draining inotify before use.
#include "platform/dos/directory_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <vector>

namespace vrx::machine::dos {

namespace {

// What changes a directory's names, and a change of its own mode (which
// may make it unreadable, so it is read again). A directory moved
// elsewhere keeps its names, so its own moves are not asked for.
constexpr uint32_t watch_mask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ATTRIB | IN_ONLYDIR;

// File systems whose directories other machines (or the host of a virtual
// machine) change without inotify hearing of it: their listings are never
// kept. The numbers are the kernel's file system magic values.
bool changes_always_seen(int directory_fd) {
    struct statfs fs {};
    if (fstatfs(directory_fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x65735546UL:  // FUSE
    case 0x01021997UL:  // 9P (shared folders of virtual machines)
    case 0x786F4256UL:  // VirtualBox shared folders
    case 0x00C36400UL:  // Ceph
    case 0x6B414653UL:  // AFS
    case 0x73757245UL:  // Coda
        return false;
    default:
        return true;
    }
}

// A directory that once held a great many names keeps its size when they
// go; beyond this many the array grows as it is filled.
constexpr size_t max_names_reserved = 1 << 16;

}  // namespace

bool read_directory_names(int directory_fd, DirectoryNames& out) {
    // "." of the descriptor is the directory itself, opened for reading;
    // the descriptor may be an O_PATH one.
    int readable = openat(directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return false;
    DIR* dir = fdopendir(readable);
    if (!dir) {
        ::close(readable);
        return false;
    }
    out.clear();
    // The array is made room for once, from the directory's own size: an
    // entry takes 12 bytes or more of it on the file systems in use, and
    // room asked for is only touched as names fill it.
    struct stat st {};
    if (fstat(readable, &st) == 0 && st.st_size > 0)
        out.reserve(std::min<size_t>(size_t(st.st_size) / 12, max_names_reserved));
    while (dirent* d = readdir(dir)) out.take(d->d_name);
    closedir(dir);
    out.sort();
    return true;
}

namespace {

// Closing an inotify instance waits for the kernel to retire it, some
// milliseconds each time; a process that makes and ends machines one after
// another (the tests, the fuzz targets) would spend most of its time there.
// So an ended cache leaves its instance, every watch removed, to the next.
constexpr size_t spare_instance_limit = 4;
std::mutex spare_mutex;
std::vector<int> spare_instances;

// Reads and forgets what is queued (the removals of an earlier cache's watches).
void discard_events(int instance) {
    alignas(inotify_event) char buffer[4096];
    while (read(instance, buffer, sizeof buffer) > 0) {
    }
}

int take_instance() {
    {
        std::lock_guard lock(spare_mutex);
        if (!spare_instances.empty()) {
            int instance = spare_instances.back();
            spare_instances.pop_back();
            discard_events(instance);
            return instance;
        }
    }
    return inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

void give_back(int instance) {
    discard_events(instance);
    std::lock_guard lock(spare_mutex);
    if (spare_instances.size() < spare_instance_limit) {
        spare_instances.push_back(instance);
        return;
    }
    close(instance);
}

}  // namespace

DirectoryCache::DirectoryCache(DirectoryCacheOptions options) : options_(options) {
    if (options_.watch && options_.max_directories > 0) events_.reset(take_instance());
}

DirectoryCache::~DirectoryCache() {
    if (!events_.valid()) return;
    drop_all();
    give_back(events_.release());
}

const DirectoryNames* DirectoryCache::names(int directory_fd) {
    drain();
    return names_as_of_refresh(directory_fd);
}

const DirectoryNames* DirectoryCache::names_as_of_refresh(int directory_fd, const DirectoryIdentity* known_identity) {
    if (known_identity && events_.valid()) {
        auto known = listings_.find(*known_identity);
        if (known != listings_.end()) {
            known->second.last_used = ++use_clock_;
            return &known->second.names;
        }
    }
    struct stat st {};
    if (fstat(directory_fd, &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    if (events_.valid()) {
        Identity identity{st.st_dev, st.st_ino};
        auto known = listings_.find(identity);
        if (known != listings_.end()) {
            known->second.last_used = ++use_clock_;
            return &known->second.names;
        }
        if (changes_always_seen(directory_fd)) {
            make_room();
            // The watch goes on the very inode that is open, through its
            // descriptor's link, so no path is looked up a second time.
            // It is set before the read: a change racing the read is then
            // both in the listing and in the queue, and adding or removing
            // a name twice leaves it as the last event says.
            std::string link = "/proc/self/fd/" + std::to_string(directory_fd);
            int watch = inotify_add_watch(events_.get(), link.c_str(), watch_mask);
            if (watch >= 0) {
                if (auto stale = by_watch_.find(watch); stale != by_watch_.end())
                    drop(listings_.find(stale->second), false);  // the kernel's watch is the new one's
                Listing listing;
                listing.watch = watch;
                listing.last_used = ++use_clock_;
                if (!read_directory_names(directory_fd, listing.names)) {
                    inotify_rm_watch(events_.get(), watch);
                    return nullptr;
                }
                by_watch_[watch] = identity;
                return &listings_.insert_or_assign(identity, std::move(listing)).first->second.names;
            }
            // No watch (the user's watch limit, no /proc): read it afresh.
        }
    }
    if (!read_directory_names(directory_fd, uncached_)) return nullptr;
    return &uncached_;
}

// Reads every queued event; the queue is non-blocking, so an empty queue
// costs one read. A read that left room for another event has emptied the
// queue: what comes in after it would have come after an empty read too.
void DirectoryCache::drain() {
    changed_ = false;
    if (!events_.valid()) return;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        ssize_t got = read(events_.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;
        if (got <= 0) {  // the instance failed: nothing cached can be trusted again
            drop_all();
            new_epoch();
            events_.reset();
            return;
        }
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            apply(event->wd, event->mask, event->len ? event->name : nullptr);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (size_t(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer) return;
    }
}

bool DirectoryCache::pin(const DirectoryIdentity& directory, const FcbName& name) {
    auto listing = listings_.find(directory);
    if (!events_.valid() || listing == listings_.end()) return false;
    pins_.emplace(listing->second.watch, name);
    return true;
}

void DirectoryCache::new_epoch() {
    ++epoch_;
    pins_.clear();
}

void DirectoryCache::apply(int watch, uint32_t mask, const char* name) {
    if (mask & IN_Q_OVERFLOW) {  // events were lost: no listing is known to be right
        drop_all();
        return;
    }
    auto owner = by_watch_.find(watch);
    if (owner == by_watch_.end()) return;  // a watch already dropped; its last events trail it
    auto listing = listings_.find(owner->second);
    if (name && !pins_.empty()) {
        std::optional<FcbName> dos_name = parse_name(name);
        if (dos_name && pins_.count({watch, *dos_name})) new_epoch();
    }
    if (mask & IN_IGNORED) {  // the kernel removed the watch itself
        drop(listing, false);
    } else if (name && (mask & (IN_CREATE | IN_MOVED_TO))) {
        listing->second.names.add(name);
    } else if (name && (mask & (IN_DELETE | IN_MOVED_FROM))) {
        listing->second.names.remove(name);
    } else if (name && (mask & IN_ATTRIB)) {
        // An entry's own mode or times: looked at whenever it is found.
    } else {  // its own mode changed, deleted, unmounted, or not understood
        drop(listing, true);
    }
}

void DirectoryCache::drop(std::map<Identity, Listing>::iterator listing, bool remove_watch) {
    if (listing == listings_.end()) return;
    new_epoch();
    if (remove_watch && events_.valid()) inotify_rm_watch(events_.get(), listing->second.watch);
    by_watch_.erase(listing->second.watch);
    listings_.erase(listing);
}

void DirectoryCache::drop_all() {
    while (!listings_.empty()) drop(listings_.begin(), true);
}

void DirectoryCache::make_room() {
    while (!listings_.empty() && listings_.size() >= options_.max_directories) {
        auto oldest = std::min_element(listings_.begin(), listings_.end(), [](const auto& a, const auto& b) {
            return a.second.last_used < b.second.last_used;
        });
        drop(oldest, true);
    }
}

}  // namespace vrx::machine::dos
