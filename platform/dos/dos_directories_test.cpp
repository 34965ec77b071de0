// Directories: change, get, make and remove, per drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

// Runs the directory calls against real host folders and checks the outcome through
// current_directory or std::filesystem. Each test starts on a new machine with drives A and C,
// where C is current and both stand at their roots. Directories built up in a test are used by its
// later steps, so the order of the statements matters.
class DosDirectories : public ::testing::Test {
protected:
    Machine& m() { return tm.machine(); }
    test::TestMachine tm{test::TestMachineOptions{"A"}};
};

TEST_F(DosDirectories, MakeChangeAndGetInDosTerms) {
    ASSERT_TRUE(m().dos.make_directory("Data").ok());
    EXPECT_TRUE(fs::is_directory(tm.host_path("C", "data")));
    ASSERT_TRUE(m().dos.make_directory("data\\lib").ok());
    // DOS names ignore case, so this is the directory already made as "Data".
    EXPECT_EQ(m().dos.make_directory("DATA").error, dos_error::access_denied);
    ASSERT_TRUE(m().dos.change_directory("DATA/Lib").ok());
    EXPECT_EQ(m().dos.current_directory(0).value, "DATA\\LIB");
    // Drive 0 is the current drive and 3 is C by number, so both must give the same text.
    EXPECT_EQ(m().dos.current_directory(3).value, "DATA\\LIB");
    ASSERT_TRUE(m().dos.change_directory("..").ok());
    EXPECT_EQ(m().dos.current_directory(0).value, "DATA");
    ASSERT_TRUE(m().dos.change_directory("\\").ok());
    EXPECT_EQ(m().dos.current_directory(0).value, "");
    // The root has no parent, so ".." fails here although it worked one level down.
    EXPECT_EQ(m().dos.change_directory("..").error, dos_error::path_not_found);
    EXPECT_EQ(m().dos.change_directory("nowhere").error, dos_error::path_not_found);
    EXPECT_EQ(m().dos.current_directory(9).error, dos_error::invalid_drive);
}

TEST_F(DosDirectories, EachDriveHasItsOwnCurrentDirectory) {
    fs::create_directory(tm.host_path("A", "floppy"));
    ASSERT_TRUE(m().dos.change_directory("a:floppy").ok());
    EXPECT_EQ(m().dos.current_directory(1).value, "FLOPPY");
    EXPECT_EQ(m().dos.current_directory(0).value, "");  // C: is still current, at its root
    EXPECT_EQ(m().dos.current_drive(), 2);
    // select_drive returns 26 whether or not the drive exists, so only current_drive tells if the
    // change was made. It counts from 0 (A), while current_directory takes 1 for A.
    EXPECT_EQ(m().dos.select_drive(0), 26);
    EXPECT_EQ(m().dos.current_drive(), 0);
    EXPECT_EQ(m().dos.current_directory(0).value, "FLOPPY");
    EXPECT_EQ(m().dos.select_drive(5), 26);  // F: is not there: nothing changes
    EXPECT_EQ(m().dos.current_drive(), 0);
}

TEST_F(DosDirectories, RemoveOnlyEmptyDirectoriesThatNoDriveStandsIn) {
    ASSERT_TRUE(m().dos.make_directory("full").ok());
    tm.write_host_file("C", "full/averyveryverylongname.txt", "");  // invisible to DOS, still there
    // DOS would see an empty directory, but the host refuses to remove it and that error comes
    // back as access_denied.
    EXPECT_EQ(m().dos.remove_directory("full").error, dos_error::access_denied);
    ASSERT_TRUE(m().dos.make_directory("here").ok());
    ASSERT_TRUE(m().dos.change_directory("here").ok());
    // The full path is used where the change was relative: the check compares resolved names, not
    // the text passed in.
    EXPECT_EQ(m().dos.remove_directory("\\here").error, dos_error::current_directory);
    ASSERT_TRUE(m().dos.change_directory("\\").ok());
    EXPECT_TRUE(m().dos.remove_directory("here").ok());
    EXPECT_FALSE(fs::exists(tm.host_path("C", "here")));
    EXPECT_EQ(m().dos.remove_directory("here").error, dos_error::path_not_found);
}

TEST_F(DosDirectories, PathsLongerThanDosHoldsAreRefused) {
    std::string path;
    for (int i = 0; i < 7; ++i) {  // 7 x "ABCDEFGH\" = 63 characters
        path += std::string(i ? "\\" : "") + "ABCDEFG" + char('0' + i);
        ASSERT_TRUE(m().dos.make_directory(path).ok()) << path;
    }
    // The seven names and six separators make 7 x 8 + 6 = 62 characters, which is accepted; "\X"
    // brings it to 64, which is refused.
    EXPECT_EQ(m().dos.make_directory(path + "\\X").error, dos_error::path_not_found);
    EXPECT_TRUE(m().dos.change_directory(path).ok());
}

}  // namespace
}  // namespace vrx::machine
