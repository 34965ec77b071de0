// The machine's own extensions for files that take another's place: a
// create with another file's host mode and owner, and the host's other
// names for a file.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos_test_support.h"
#include "tests/harness/host_modes.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

class DosHostFiles : public ::testing::Test {
protected:
    Machine& m() { return tm.machine(); }
    std::string host(std::string_view relative) const { return tm.host_path("C", relative); }
    // Creates `path` like `like`; the new file's permission bits.
    int created_mode(std::string_view path, std::string_view like, Dos::ModeOf how) {
        DosResult<uint16_t> h = m().dos.create_like(path, 0, like, how);
        EXPECT_TRUE(h.ok()) << path << " error " << h.error;
        if (!h.ok()) return -1;
        // The handle writes, whatever mode the file now has.
        EXPECT_EQ(m().dos.write(h.value, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("new"), 3)).value, 3);
        m().dos.close(h.value);
        return test::host_mode(host(path));
    }
    test::ScopedUmask mask{022};
    test::TestMachine tm;
};

TEST_F(DosHostFiles, ACreateTakesTheModeOfTheFileItReplacesOrCopies) {
    struct Case {
        const char* what;
        int like_mode;
        Dos::ModeOf how;
        int mode;
    };
    const Case cases[] = {
        {"replacing a 0600 file", 0600, Dos::ModeOf::replaced_file, 0600},
        {"replacing a 0640 file", 0640, Dos::ModeOf::replaced_file, 0640},
        {"replacing a 0754 file", 0754, Dos::ModeOf::replaced_file, 0754},
        {"replacing a read-only file: read-only is DOS's", 0444, Dos::ModeOf::replaced_file, 0644},
        {"a copy of a 0600 file", 0600, Dos::ModeOf::copied_file, 0600},
        {"a copy of a 0666 file: less the umask", 0666, Dos::ModeOf::copied_file, 0644},
        {"a copy of a 0440 file", 0440, Dos::ModeOf::copied_file, 0640},
        {"a copy of a 0750 file: no execute bits", 0750, Dos::ModeOf::copied_file, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tm.write_host_file("C", "old.pal", "old");
        ASSERT_EQ(::chmod(host("old.pal").c_str(), mode_t(c.like_mode)), 0);
        fs::remove(host("new.pal"));
        EXPECT_EQ(created_mode("new.pal", "old.pal", c.how), c.mode);
        EXPECT_EQ(tm.read_host_file("C", "new.pal"), "new");
        // A file already under the name (a side file left behind) is
        // emptied and given the mode too, never left more open than it was.
        ASSERT_EQ(::chmod(host("new.pal").c_str(), 0644), 0);
        EXPECT_EQ(created_mode("new.pal", "old.pal", c.how), c.how == Dos::ModeOf::replaced_file ? c.mode : c.mode & 0644);
        fs::remove(host("new.pal"));
    }
}

TEST_F(DosHostFiles, AFileThatReplacesAnotherTakesItsOwnerACopyDoesNot) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another owner";
    tm.write_host_file("C", "old.pal", "old");
    ASSERT_EQ(::chown(host("old.pal").c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(host("old.pal").c_str(), 02640), 0);
    struct Case { Dos::ModeOf how; uid_t uid; gid_t gid; int mode; };
    for (const Case& c : {Case{Dos::ModeOf::replaced_file, 4321, 4322, 02640},
                          Case{Dos::ModeOf::copied_file, ::geteuid(), ::getegid(), 0640}}) {
        fs::remove(host("new.pal"));
        EXPECT_EQ(created_mode("new.pal", "old.pal", c.how), c.mode);
        struct stat st {};
        ASSERT_EQ(::stat(host("new.pal").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
    }
}

// What DOS cannot look at gives nothing to take: a plain create, as 3Ch
// makes it, and nothing outside the drive is read for it.
TEST_F(DosHostFiles, ALikeDosDoesNotFindMakesAPlainCreate) {
    const fs::path outside = fs::path(host("")).parent_path() / "outside.pal";
    { std::ofstream(outside) << "secret"; }
    ASSERT_EQ(::chmod(outside.c_str(), 0600), 0);
    fs::create_symlink(outside, host("out.pal"));
    fs::create_directory(host("dir"));
    for (const char* like : {"missing.pal", "out.pal", "dir", "nodir\\x.pal", "con"}) {
        SCOPED_TRACE(like);
        fs::remove(host("new.pal"));
        EXPECT_EQ(created_mode("new.pal", like, Dos::ModeOf::replaced_file), 0644);
    }
}

TEST_F(DosHostFiles, TheOtherNamesOfAFile) {
    tm.write_host_file("C", "one.pal", "1");
    tm.write_host_file("C", "two.pal", "2");
    fs::create_hard_link(host("two.pal"), host("twin.pal"));
    tm.write_host_file("C", "pals/real.pal", "3");
    fs::create_symlink("pals/real.pal", host("link.pal"));
    fs::create_symlink("pals/none.pal", host("dangle.pal"));
    fs::create_symlink("../outside.pal", host("out.pal"));
    fs::create_directory(host("dir"));
    using L = Dos::Links;
    struct Case { const char* name; L links; uint16_t error; } cases[] = {
        {"one.pal", L::none, 0},
        {"two.pal", L::hard, 0},
        {"TWIN.PAL", L::hard, 0},
        {"link.pal", L::symbolic, 0},
        {"dangle.pal", L::symbolic, 0},   // DOS sees no file, the host has the link
        {"out.pal", L::symbolic, 0},
        {"dir", L::none, 0},
        {"prn", L::none, 0},
        {"missing.pal", L::none, dos_error::file_not_found},
        {"nodir\\x.pal", L::none, dos_error::path_not_found},
    };
    for (const Case& c : cases) {
        DosResult<L> r = m().dos.links(c.name);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.value, c.links) << c.name;
    }
    // No DOS call raises no critical error: the fault is not met.
    m().dos.faults('C').not_ready = true;
    m().dos.faults('C').clear_after = 1;
    EXPECT_EQ(m().dos.links("one.pal").error, dos_error::fail_on_critical_error);
    EXPECT_TRUE(m().dos.faults('C').not_ready);
}

}  // namespace
}  // namespace vrx::machine
