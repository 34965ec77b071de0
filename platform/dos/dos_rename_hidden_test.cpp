// A rename never lands on a host entry DOS cannot see: a dangling link, a
// fifo, a link out of the drive, under the target's name in any case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/dos_test_support.h"
#include "platform/dos/drive_map.h"

namespace fs = std::filesystem;

namespace vrx::machine {
namespace {

struct HostKind {
    const char* what;
    const char* host_name;
    void (*make)(const std::string& path);
};

const HostKind hidden_entries[] = {
    {"dangling link", "x.pal", [](const std::string& p) { fs::create_symlink("nowhere.pal", p); }},
    {"dangling link in upper case", "X.PAL", [](const std::string& p) { fs::create_symlink("nowhere.pal", p); }},
    {"fifo", "x.pal", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"fifo in mixed case", "X.Pal", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"link out of the drive", "x.PAL", [](const std::string& p) { fs::create_symlink("/etc/hostname", p); }},
};

TEST(DosRenameHidden, ARenameOntoAnEntryDosCannotSeeIsRefusedAndTheEntryKept) {
    for (const HostKind& kind : hidden_entries) {
        SCOPED_TRACE(kind.what);
        test::TestMachine tm;
        tm.write_host_file("C", "a.pal", "palette");
        std::string hidden = tm.host_path("C", kind.host_name);
        kind.make(hidden);
        struct stat before {};
        ASSERT_EQ(lstat(hidden.c_str(), &before), 0);
        EXPECT_EQ(tm->dos.rename("a.pal", "x.pal").error, dos_error::access_denied);
        struct stat after {};
        ASSERT_EQ(lstat(hidden.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(tm.read_host_file("C", "a.pal"), "palette");
        EXPECT_EQ(std::distance(fs::directory_iterator(tm.host_path("C")), fs::directory_iterator{}), 2);
    }
}

// A name the rename before took a file away from takes a file again
// beside such an entry under another case, as a save or a copy over the
// file does, and the entry stays; another rename onto it is refused.
TEST(DosRenameHidden, ANameJustFreedTakesAFileBesideAnEntryDosCannotSee) {
    for (const HostKind& kind : hidden_entries) {
        if (std::string_view(kind.host_name) == "x.pal") continue;  // the file's own spelling
        SCOPED_TRACE(kind.what);
        test::TestMachine tm;
        tm.write_host_file("C", "x.pal", "old");
        tm.write_host_file("C", "a.pal", "new");
        const std::string hidden = tm.host_path("C", kind.host_name);
        kind.make(hidden);
        struct stat before {};
        ASSERT_EQ(lstat(hidden.c_str(), &before), 0);
        ASSERT_TRUE(tm->dos.rename("x.pal", "x.$$1").ok());
        EXPECT_TRUE(tm->dos.rename("a.pal", "x.pal").ok());
        EXPECT_EQ(tm.read_host_file("C", "x.pal"), "new");
        EXPECT_EQ(tm->dos.rename("x.$$1", "x.pal").error, dos_error::access_denied);
        struct stat after {};
        ASSERT_EQ(lstat(hidden.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(tm.read_host_file("C", "x.$$1"), "old");
    }
}

// Beneath the DOS checks the host rename itself never replaces: an entry
// that appears under the name between the check and the rename stays.
TEST(DosRenameHidden, TheHostRenameNeverReplacesAnEntry) {
    test::TestMachine tm;
    tm.write_host_file("C", "a.pal", "palette");
    fs::create_symlink("nowhere.pal", tm.host_path("C", "x.pal"));
    std::string error;
    std::optional<dos::HostDrive> drive = dos::HostDrive::open(tm.host_path("C"), error);
    ASSERT_TRUE(drive) << error;
    EXPECT_EQ(drive->rename("", "a.pal", "", "x.pal"), EEXIST);
    EXPECT_EQ(fs::read_symlink(tm.host_path("C", "x.pal")), "nowhere.pal");
    EXPECT_EQ(tm.read_host_file("C", "a.pal"), "palette");
    EXPECT_EQ(drive->rename("", "a.pal", "", "y.pal"), 0);
    EXPECT_EQ(tm.read_host_file("C", "y.pal"), "palette");
}

}  // namespace
}  // namespace vrx::machine
