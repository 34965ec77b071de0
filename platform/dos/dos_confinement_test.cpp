// Confinement: nothing a program names reaches a host file outside its drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Each test gets its own machine and its own set of links, planted from the host side on drive C:
// three lead out of the drive and one stays within it. The tests then go through the DOS services
// and check both the refusals and that the outside directory is unchanged.
class DosConfinement : public ::testing::Test {
protected:
    void SetUp() override {
        // Beside the drives, inside the test machine's temporary root.
        outside = fs::path(tm.host_path("C")).parent_path() / "outside";
        fs::create_directories(outside);
        std::ofstream(outside / "secret.txt") << "secret";
        fs::create_directory_symlink(outside, tm.host_path("C", "escape"));
        fs::create_symlink(outside / "secret.txt", tm.host_path("C", "secret.txt"));
        // A relative target counts from the directory that holds the link, so this one climbs out
        // of the drive's root without naming an absolute path.
        fs::create_symlink("../outside/secret.txt", tm.host_path("C", "relative.txt"));
        tm.write_host_file("C", "inside/real.txt", "real");
        fs::create_directory_symlink("inside", tm.host_path("C", "alias"));
    }
    Machine& m() { return tm.machine(); }
    test::TestMachine tm;
    fs::path outside;
};

TEST_F(DosConfinement, ALinkToADirectoryOutsideCannotBeEnteredOrRead) {
    EXPECT_FALSE(m().dos.change_directory("escape").ok());
    EXPECT_FALSE(m().dos.open("escape\\secret.txt", 0).ok());
    EXPECT_FALSE(m().dos.find_first("escape\\*.*", 0).ok());
    EXPECT_FALSE(m().dos.create("escape\\new.txt", 0).ok());
    EXPECT_FALSE(m().dos.make_directory("escape\\new").ok());
    // Checked on the host itself, since a call can report an error and still have left something
    // behind.
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_FALSE(fs::exists(outside / "new"));
}

TEST_F(DosConfinement, ALinkToAFileOutsideCannotBeOpenedOrChanged) {
    for (const char* name : {"secret.txt", "relative.txt"}) {
        EXPECT_FALSE(m().dos.open(name, 0).ok()) << name;
        EXPECT_FALSE(m().dos.open(name, 2).ok()) << name;
        // A create that followed the link would empty the target; the text read back below would
        // show it.
        EXPECT_FALSE(m().dos.create(name, 0).ok()) << name;
        EXPECT_FALSE(m().dos.set_attributes(name, file_attribute::read_only).ok()) << name;
    }
    std::ifstream in(outside / "secret.txt");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "secret");
    // The write bit shows that the read-only attribute did not pass through the link either.
    EXPECT_EQ(fs::status(outside / "secret.txt").permissions() & fs::perms::owner_write,
              fs::perms::owner_write);
}

TEST_F(DosConfinement, FindDoesNotListWhatLeadsOutside) {
    // The directory attribute adds directories to the plain files found, so all three outward
    // links would appear if they were listed.
    EXPECT_EQ(dos_test::find_all(m(), "*.*", file_attribute::directory), (Names{"ALIAS", "INSIDE"}));
}

TEST_F(DosConfinement, ALinkThatStaysInsideWorks) {
    DosResult<uint16_t> h = m().dos.open("alias\\real.txt", 0);
    ASSERT_TRUE(h.ok());
    m().dos.close(h.value);
    EXPECT_TRUE(m().dos.change_directory("\\alias").ok());
}

TEST_F(DosConfinement, DotDotAndHostPathsStayOnTheDrive) {
    EXPECT_EQ(m().dos.change_directory("..").error, dos_error::path_not_found);  // cd .. at the root
    EXPECT_EQ(m().dos.change_directory("c:\\..").error, dos_error::path_not_found);
    EXPECT_FALSE(m().dos.open("..\\outside\\secret.txt", 0).ok());
    // The paths below count from INSIDE: the first ".." reaches the root, a second would leave the
    // drive.
    ASSERT_TRUE(m().dos.change_directory("inside").ok());
    EXPECT_FALSE(m().dos.open("..\\..\\outside\\secret.txt", 0).ok());
    EXPECT_TRUE(m().dos.open("..\\inside\\real.txt", 0).ok());
    // A host path is a DOS path from the drive's root, not the host's.
    std::string host = (outside / "secret.txt").string();
    EXPECT_FALSE(m().dos.open(host, 0).ok());
    // Closes the file opened through "..\\inside", whose handle was not kept.
    dos_test::close_files(m());
}

}  // namespace
}  // namespace vrx::machine
