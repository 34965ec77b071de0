// Cached directory listings never go stale: whatever the host changes
// before a lookup, the lookup sees, with the cache watching and without it.
#include "platform/dos/directory_cache.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/drive_map.h"
#include "tests/harness/joined.h"

namespace vrx::machine::dos {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

FcbName fcb(std::string_view name) { return *parse_name(name); }

// A temporary host directory, removed with everything in it.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "vrx-dircache-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path); }
    void write(const std::string& relative, const std::string& text = "x") const {
        fs::create_directories((path / relative).parent_path());
        std::ofstream(path / relative) << text;
    }
};

// ---- The drive's lookups, with the cache watching (true) and without ----

class HostLookups : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string error;
        std::optional<HostDrive> opened = HostDrive::open(dir.path.string(), error, {.watch = GetParam()});
        ASSERT_TRUE(opened) << error;
        drive = std::move(*opened);
        ASSERT_EQ(drive.caching(), GetParam());
    }
    // The host name a DOS name resolves to in a directory, or "" for none.
    std::string host_of(const std::string& directory, std::string_view name) {
        std::optional<HostEntry> entry = drive.find(directory, fcb(name));
        return entry ? entry->host_name : "";
    }
    Names listed(const std::string& directory) {
        Names out;
        if (auto entries = drive.list(directory))
            for (const HostEntry& e : *entries) out.push_back(e.host_name);
        return out;
    }
    ScratchDir dir;
    HostDrive drive;
};

struct HostChange {
    const char* what;
    std::function<void(const fs::path&)> change;
    Names listed_after;
};

// Each change comes right after the directory was looked in (and cached).
TEST_P(HostLookups, AChangeOnTheHostIsSeenByTheNextLookup) {
    const HostChange changes[] = {
        {"created", [](const fs::path& d) { std::ofstream(d / "new.txt"); }, {"keep.txt", "new.txt", "old.txt"}},
        {"deleted", [](const fs::path& d) { fs::remove(d / "old.txt"); }, {"keep.txt"}},
        {"renamed", [](const fs::path& d) { fs::rename(d / "old.txt", d / "new.txt"); }, {"keep.txt", "new.txt"}},
        {"renamed to a long name", [](const fs::path& d) { fs::rename(d / "old.txt", d / "an old name.txt"); },
         {"keep.txt"}},
        {"renamed over another", [](const fs::path& d) { fs::rename(d / "old.txt", d / "keep.txt"); },
         {"keep.txt"}},
        {"moved in from elsewhere", [](const fs::path& d) { fs::rename(d.parent_path() / "outside.txt", d / "new.txt"); },
         {"keep.txt", "new.txt", "old.txt"}},
    };
    for (const HostChange& c : changes) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path / "d");
        dir.write("d/old.txt");
        dir.write("d/keep.txt");
        dir.write("outside.txt");
        ASSERT_EQ(host_of("d", "OLD.TXT"), "old.txt");
        ASSERT_EQ(host_of("d", "NEW.TXT"), "");
        c.change(dir.path / "d");
        EXPECT_EQ(listed("d"), c.listed_after);
        bool old_kept = std::find(c.listed_after.begin(), c.listed_after.end(), "old.txt") != c.listed_after.end();
        bool new_made = std::find(c.listed_after.begin(), c.listed_after.end(), "new.txt") != c.listed_after.end();
        EXPECT_EQ(host_of("d", "OLD.TXT"), old_kept ? "old.txt" : "");
        EXPECT_EQ(host_of("d", "NEW.TXT"), new_made ? "new.txt" : "");
    }
}

struct CaseTwins {
    const char* first;
    const char* second;
    const char* wins;
};

// The spelling without capitals (as the system writes names) wins; among
// the others 'E' (0x45) sorts before 'e' (0x65), so upper case wins
// wherever two names first differ.
TEST_P(HostLookups, NamesDifferingInCaseResolveToTheLowerCaseThenTheByteWiseSmallest) {
    const CaseTwins cases[] = {
        {"readme.txt", "README.TXT", "readme.txt"},
        {"README.TXT", "readme.txt", "readme.txt"},
        {"Readme.txt", "readme.txt", "readme.txt"},
        {"ReadMe.txt", "README.txt", "README.txt"},
        {"README.txt", "ReadMe.txt", "README.txt"},
    };
    for (const CaseTwins& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        fs::remove_all(dir.path / "d");
        dir.write(std::string("d/") + c.first, c.first);
        ASSERT_EQ(host_of("d", "README.TXT"), c.first);
        dir.write(std::string("d/") + c.second, c.second);
        EXPECT_EQ(host_of("d", "README.TXT"), c.wins);
        EXPECT_EQ(listed("d"), Names{c.wins});
        // With the winner gone, the other one stands for the name.
        fs::remove(dir.path / "d" / c.wins);
        std::string other = std::string(c.wins) == c.first ? c.second : c.first;
        EXPECT_EQ(host_of("d", "README.TXT"), other);
    }
}

// A preferred name that leads nowhere usable does not hide the next one.
TEST_P(HostLookups, ACaseTwinThatLeadsNowhereGivesWayToTheNext) {
    dir.write("d/README.TXT");
    ASSERT_EQ(host_of("d", "README.TXT"), "README.TXT");
    fs::create_symlink("missing", dir.path / "d" / "readme.txt");
    EXPECT_EQ(host_of("d", "README.TXT"), "README.TXT");
    EXPECT_EQ(listed("d"), Names{"README.TXT"});
}

struct DirectorySwap {
    const char* what;
    std::function<void(const fs::path&)> replace;  // leaves p/sub holding new.txt
};

TEST_P(HostLookups, ADirectoryReplacedOnTheHostLeavesNoStaleListing) {
    const DirectorySwap swaps[] = {
        {"removed and made again",
         [](const fs::path& root) {
             fs::remove_all(root / "p" / "sub");
             fs::create_directory(root / "p" / "sub");
         }},
        {"renamed away and made again",
         [](const fs::path& root) {
             fs::rename(root / "p" / "sub", root / "p" / "gone");
             fs::create_directory(root / "p" / "sub");
         }},
        {"its parent renamed away and made again",
         [](const fs::path& root) {
             fs::rename(root / "p", root / "q");
             fs::create_directories(root / "p" / "sub");
         }},
        {"replaced by a link to another directory",
         [](const fs::path& root) {
             fs::create_directory(root / "other");
             fs::rename(root / "p" / "sub", root / "p" / "gone");
             fs::create_directory_symlink("../other", root / "p" / "sub");
         }},
    };
    const FcbName path[] = {fcb("P"), fcb("SUB")};
    for (const DirectorySwap& s : swaps) {
        SCOPED_TRACE(s.what);
        for (const char* d : {"p", "q", "other"}) fs::remove_all(dir.path / d);
        dir.write("p/sub/old.txt");
        std::optional<std::string> sub = drive.find_directory(path);
        ASSERT_EQ(sub, "p/sub");
        ASSERT_EQ(host_of(*sub, "OLD.TXT"), "old.txt");
        s.replace(dir.path);
        dir.write("p/sub/new.txt");
        ASSERT_EQ(drive.find_directory(path), "p/sub");
        EXPECT_EQ(host_of(*sub, "OLD.TXT"), "");
        EXPECT_EQ(host_of(*sub, "NEW.TXT"), "new.txt");
        EXPECT_EQ(listed(*sub), Names{"new.txt"});
    }
}

// A directory resolved once is kept; whatever the host then puts ahead of
// a name on its path decides the next resolution.
TEST_P(HostLookups, AResolvedDirectoryGivesWayToWhatTheHostPutsFirst) {
    struct Case {
        const char* what;
        std::function<void(const ScratchDir&)> change;
        std::optional<std::string> resolved;
    };
    const Case cases[] = {
        {"nothing", [](const ScratchDir&) {}, "P/SUB"},
        {"a file beside it", [](const ScratchDir& d) { d.write("P/other.txt"); }, "P/SUB"},
        {"a case twin of the subdirectory", [](const ScratchDir& d) { d.write("P/sub/x.txt"); }, "P/sub"},
        {"a file that is the parent's case twin", [](const ScratchDir& d) { d.write("p"); }, std::nullopt},
        {"a link that is the parent's case twin",
         [](const ScratchDir& d) {
             d.write("elsewhere/SUB/x.txt");
             fs::create_directory_symlink("elsewhere", d.path / "p");
         },
         "p/SUB"},
    };
    const FcbName path[] = {fcb("P"), fcb("SUB")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* d : {"p", "P", "elsewhere"}) fs::remove_all(dir.path / d);
        dir.write("P/SUB/old.txt");
        ASSERT_EQ(drive.find_directory(path), "P/SUB");
        ASSERT_EQ(drive.find_directory(path), "P/SUB");  // now kept, when watching
        c.change(dir);
        EXPECT_EQ(drive.find_directory(path), c.resolved);
    }
}

TEST_P(HostLookups, ADirectoryRemovedOnTheHostIsNoLongerFound) {
    dir.write("sub/a.txt");
    const FcbName path[] = {fcb("SUB")};
    ASSERT_EQ(drive.find_directory(path), "sub");
    ASSERT_EQ(host_of("sub", "A.TXT"), "a.txt");
    fs::remove_all(dir.path / "sub");
    EXPECT_EQ(drive.find_directory(path), std::nullopt);
    EXPECT_FALSE(drive.list("sub"));
    EXPECT_EQ(host_of("sub", "A.TXT"), "");
}

INSTANTIATE_TEST_SUITE_P(WatchedAndUnwatched, HostLookups, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "Unwatched"; });

// ---- The cache itself ----

UniqueFd open_dir(const fs::path& path) { return UniqueFd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)); }

Names host_names(const DirectoryNames* names) {
    Names out;
    if (names)
        for (const NamedHost& named : *names) out.push_back(named.host());
    return out;
}

TEST(DirectoryCache, KeepsListingsOnlyWhenWatching) {
    ScratchDir dir;
    dir.write("a.txt");
    UniqueFd fd = open_dir(dir.path);
    for (bool watch : {true, false}) {
        DirectoryCache cache({.watch = watch});
        EXPECT_EQ(host_names(cache.names(fd.get())), Names{"a.txt"});
        EXPECT_EQ(cache.cached(), watch ? 1u : 0u) << "watch " << watch;
    }
}

// Beyond its bound the least recently used listing goes, with its watch;
// the listings kept, and one read again later, still follow the host.
TEST(DirectoryCache, DropsTheLeastRecentlyUsedBeyondItsBound) {
    ScratchDir dir;
    for (const char* d : {"a", "b", "c"}) fs::create_directory(dir.path / d);
    UniqueFd a = open_dir(dir.path / "a"), b = open_dir(dir.path / "b"), c = open_dir(dir.path / "c");
    DirectoryCache cache({.max_directories = 2});
    for (int fd : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(cache.names(fd));
        EXPECT_LE(cache.cached(), 2u);
    }
    dir.write("a/x.txt");
    dir.write("b/y.txt");
    dir.write("c/z.txt");
    EXPECT_EQ(host_names(cache.names(b.get())), Names{"y.txt"});
    EXPECT_EQ(host_names(cache.names(a.get())), Names{"x.txt"});
    EXPECT_EQ(host_names(cache.names(c.get())), Names{"z.txt"});
    EXPECT_EQ(cache.cached(), 2u);
    dir.write("b/w.txt");
    EXPECT_EQ(host_names(cache.names(b.get())), (Names{"w.txt", "y.txt"}));
}

// More changes than the kernel queues between two lookups: the events are
// lost, so the listing must be read again rather than patched.
TEST(DirectoryCache, AnOverflowedQueueRereadsTheDirectory) {
    std::ifstream limit_file("/proc/sys/fs/inotify/max_queued_events");
    long limit = 0;
    if (!(limit_file >> limit) || limit > 100000) GTEST_SKIP() << "queue limit unknown or too large to fill";
    ScratchDir dir;
    UniqueFd fd = open_dir(dir.path);
    DirectoryCache cache;
    ASSERT_TRUE(cache.names(fd.get()));
    ASSERT_EQ(cache.cached(), 1u);
    long count = limit + 10;
    for (long i = 0; i < count; ++i) std::ofstream(dir.path / test::joined("f", std::to_string(i)));
    const DirectoryNames* names = cache.names(fd.get());
    ASSERT_TRUE(names);
    EXPECT_EQ(long(names->size()), count);
}

// The listing is patched from the events, not read again; names that are
// no DOS names stay out of it either way.
TEST(DirectoryCache, PatchesItsListingFromTheHostsChanges) {
    ScratchDir dir;
    for (const char* n : {"plan.pal", ".hidden", "a long name.txt", "toolongname.txt", "x.abcd", "ok", "old"}) dir.write(n);
    UniqueFd fd = open_dir(dir.path);
    DirectoryCache cache;
    EXPECT_EQ(host_names(cache.names(fd.get())), (Names{"ok", "old", "plan.pal"}));
    dir.write("late.txt");
    dir.write("late long name.txt");
    fs::remove(dir.path / "plan.pal");
    fs::rename(dir.path / "old", dir.path / "an old name");
    fs::rename(dir.path / "a long name.txt", dir.path / "short.txt");
    EXPECT_EQ(host_names(cache.names(fd.get())), (Names{"late.txt", "ok", "short.txt"}));
    EXPECT_EQ(cache.cached(), 1u);
}

// Names read with the directory and names added by its events fall in one
// order: DOS names compared as their chars, so a byte from 0x80 on comes
// before the blank that pads a shorter name, and case twins lower case first.
TEST(DirectoryCache, KeepsTheNamesInFindOrderReadOrAdded) {
    const Names in_order{"caf\xe9.txt", "caf.txt", "cafe\xe9", "cafe.a", "cafe.txt", "Cafe.TXT", "cafe1.txt"};
    for (size_t first_read : {size_t(0), size_t(3), in_order.size()}) {
        ScratchDir dir;
        for (size_t i = 0; i < first_read; ++i) dir.write(in_order[in_order.size() - 1 - i]);
        UniqueFd fd = open_dir(dir.path);
        DirectoryCache cache;
        ASSERT_TRUE(cache.names(fd.get()));
        for (size_t i = first_read; i < in_order.size(); ++i) dir.write(in_order[in_order.size() - 1 - i]);
        EXPECT_EQ(host_names(cache.names(fd.get())), in_order) << first_read << " read with the directory";
    }
}

// ---- Through DOS: a machine's drive C: watches its directories ----

TEST(DosLookups, SeeHostChangesMadeBetweenTwoCalls) {
    test::TestMachine tm;
    Machine& m = tm.machine();
    tm.write_host_file("C", "out/p001.wdf", "one");
    ASSERT_TRUE(m.dos.open("out\\p001.wdf", 0).ok());
    EXPECT_FALSE(m.dos.open("out\\p002.wdf", 0).ok());

    tm.write_host_file("C", "out/p002.wdf", "two");
    DosResult<uint16_t> h = m.dos.open("out\\p002.wdf", 0);
    ASSERT_TRUE(h.ok());
    m.dos.close(h.value);
    EXPECT_EQ(dos_test::find_all(m, "out\\*.*", 0), (Names{"P001.WDF", "P002.WDF"}));

    fs::rename(tm.host_path("C", "out/p001.wdf"), tm.host_path("C", "out/p003.wdf"));
    EXPECT_EQ(m.dos.open("out\\p001.wdf", 0).error, dos_error::file_not_found);
    EXPECT_EQ(dos_test::find_all(m, "out\\*.*", 0), (Names{"P002.WDF", "P003.WDF"}));

    // DOS's own changes come back the same way.
    h = m.dos.create("out\\p004.wdf", 0);
    ASSERT_TRUE(h.ok());
    m.dos.close(h.value);
    ASSERT_TRUE(m.dos.remove("out\\p002.wdf").ok());
    EXPECT_EQ(dos_test::find_all(m, "out\\*.*", 0), (Names{"P003.WDF", "P004.WDF"}));
    fs::remove(tm.host_path("C", "out/p004.wdf"));
    EXPECT_EQ(m.dos.open("out\\p004.wdf", 0).error, dos_error::file_not_found);
    dos_test::close_files(m);
}

// The lower-case twin, added on the host after DOS looked, is the one
// opened; so is a one-line file's lower-case twin beside it.
TEST(DosLookups, OpenTheLowerCaseTwinAddedLater) {
    test::TestMachine tm;
    Machine& m = tm.machine();
    tm.write_host_file("C", "Plan.PAL", "one line");
    ASSERT_TRUE(m.dos.open("PLAN.PAL", 0).ok());
    tm.write_host_file("C", "plan.pal", "lower");
    DosResult<uint16_t> h = m.dos.open("plan.pal", 0);
    ASSERT_TRUE(h.ok());
    std::array<uint8_t, 8> text{};
    DosResult<uint16_t> got = m.dos.read(h.value, text);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(std::string(text.begin(), text.begin() + got.value), "lower");
    m.dos.close(h.value);
    dos_test::close_files(m);
}

}  // namespace
}  // namespace vrx::machine::dos

namespace vrx::machine::dos {
namespace {

// This process's inotify instances that hold watches, and their watches,
// as the kernel tells them (/proc/self/fdinfo).
struct Watching {
    int instances = 0;
    int watches = 0;
};
Watching watching_now() {
    Watching now;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(fd.path(), error).string() != "anon_inode:inotify") continue;
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        int watches = 0;
        for (std::string line; std::getline(info, line);) watches += line.starts_with("inotify wd:");
        now.instances += watches > 0;
        now.watches += watches;
    }
    return now;
}

// Every drive of a machine keeps its listings in one cache, one inotify
// instance; let go, they leave no watch behind, and the next lookup reads
// the directory again and sees what the host did meanwhile.
TEST(DosLookups, AMachineWatchesEveryDriveFromOneInstanceAndCanLetGo) {
    test::TestMachine tm{test::TestMachineOptions{"A"}};
    Machine& m = tm.machine();
    tm.write_host_file("C", "plan.pal", "c");
    tm.write_host_file("A", "show.pal", "a");
    ASSERT_EQ(dos_test::find_all(m, "c:\\*.*", 0), Names{"PLAN.PAL"});
    ASSERT_EQ(dos_test::find_all(m, "a:\\*.*", 0), Names{"SHOW.PAL"});
    ASSERT_TRUE(m.dos.keeps_listings());
    const Watching both = watching_now();
    EXPECT_EQ(both.instances, 1);
    EXPECT_GE(both.watches, 2);

    m.dos.forget_listings();
    EXPECT_FALSE(m.dos.keeps_listings());
    EXPECT_EQ(watching_now().watches, 0);
    tm.write_host_file("A", "late.pal", "a");
    EXPECT_EQ(dos_test::find_all(m, "a:\\*.*", 0), (Names{"LATE.PAL", "SHOW.PAL"}));
}

}  // namespace
}  // namespace vrx::machine::dos
