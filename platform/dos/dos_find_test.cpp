// Find first and next over host directories: the DOS view of them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

using dos_test::find_all;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Checks what find first and find next list, against real host files that SetUp writes anew for
// each test. A test either collects a whole listing through find_all or steps by hand: it sets the
// transfer address, calls find_first, then find_next, and reads the name from the record there.
// The order matters, because find_next picks up its search from the record at the current transfer
// address.
class DosFind : public ::testing::Test {
protected:
    void SetUp() override {
        tm.write_host_file("C", "PLAN.PAL", "palette");
        tm.write_host_file("C", "plan.wdf", "words");
        tm.write_host_file("C", "Readme.TXT", "0123456789");
        // Its 21 characters before the dot do not fit the 8 + 3 form, so no listing below expects
        // it.
        tm.write_host_file("C", "averyveryverylongname.txt", "long");
        fs::create_directory(tm.host_path("C", "sub"));
    }
    Machine& m() { return tm.machine(); }
    test::TestMachine tm;
};

TEST_F(DosFind, ListsTheDosViewOfTheDirectory) {
    // The order is that of the sorted DOS names, whatever the host's spelling. SUB is missing
    // because its directory bit is not in the mask.
    EXPECT_EQ(find_all(m(), "*.*", 0), (Names{"PLAN.PAL", "PLAN.WDF", "README.TXT"}));
    EXPECT_EQ(find_all(m(), "*.*", file_attribute::directory),
              (Names{"PLAN.PAL", "PLAN.WDF", "README.TXT", "SUB"}));
    EXPECT_EQ(find_all(m(), "c:\\*.pal", 0), (Names{"PLAN.PAL"}));
    EXPECT_EQ(find_all(m(), "plan.*", 0), (Names{"PLAN.PAL", "PLAN.WDF"}));
    // Without a dot the pattern asks for a blank extension, which SUB alone has here.
    EXPECT_EQ(find_all(m(), "*", file_attribute::directory), (Names{"SUB"}));
    EXPECT_EQ(find_all(m(), "*.?DF", 0), (Names{"PLAN.WDF"}));
}

TEST_F(DosFind, FillsTheFindRecord) {
    FarPtr record = dos_test::scratch(0x7000);
    m().dos.set_transfer_address(record);
    ASSERT_TRUE(m().dos.find_first("readme.txt", 0).ok());
    EXPECT_EQ(m().memory.read8(record.plus(find_record::attribute)), file_attribute::archive);
    EXPECT_EQ(m().memory.read32(record.plus(find_record::file_size)), 10u);
    EXPECT_EQ(dos_test::record_name(m()), "README.TXT");
    uint16_t date = m().memory.read16(record.plus(find_record::date));
    // The years since 1980 sit in the date's top seven bits, so 2020 is stored as 40; the month is
    // in bits 5 to 8 and starts at 1.
    EXPECT_GE(date >> 9, 2020 - 1980);  // written just now
    EXPECT_GE((date >> 5) & 0x0F, 1);
    // README.TXT takes bytes 0 to 9 of the name field, so its closing zero is byte 10.
    EXPECT_EQ(m().memory.read8(record.plus(find_record::name + 10)), 0);

    ASSERT_TRUE(m().dos.find_first("sub", file_attribute::directory).ok());
    EXPECT_EQ(m().memory.read8(record.plus(find_record::attribute)), file_attribute::directory);
    EXPECT_EQ(m().memory.read32(record.plus(find_record::file_size)), 0u);
    // The same record held README.TXT before, with a D at this place; a zero shows that the
    // shorter name replaced it completely.
    EXPECT_EQ(m().memory.read8(record.plus(find_record::name + 3)), 0);
}

TEST_F(DosFind, NothingFoundAndTheEndOfTheSearch) {
    m().dos.set_transfer_address(dos_test::scratch(0x7000));
    // A first search without a match reports file_not_found; no_more_files is kept for a search
    // that has run out.
    EXPECT_EQ(m().dos.find_first("*.xyz", 0).error, dos_error::file_not_found);
    EXPECT_EQ(m().dos.find_first("nodir\\*.*", 0).error, dos_error::path_not_found);
    EXPECT_EQ(m().dos.find_first("*.*", file_attribute::volume).error, dos_error::no_more_files);
    ASSERT_TRUE(m().dos.find_first("*.pal", 0).ok());
    EXPECT_EQ(m().dos.find_next().error, dos_error::no_more_files);
    // A failed step leaves the last name found and the record as they were, so asking again gives
    // the same answer.
    EXPECT_EQ(m().dos.find_next().error, dos_error::no_more_files);
}

TEST_F(DosFind, SeesHostChangesAtOnce) {
    EXPECT_EQ(find_all(m(), "*.new", 0), Names{});
    tm.write_host_file("C", "Fresh.New", "");
    EXPECT_EQ(find_all(m(), "*.new", 0), (Names{"FRESH.NEW"}));
    // A file added while a search runs is found by its next calls.
    m().dos.set_transfer_address(dos_test::scratch(0x7000));
    ASSERT_TRUE(m().dos.find_first("*.*", 0).ok());
    // FRESH.NEW sorts before the PLAN names, so ZZZ.TXT, added next, still lies ahead of the
    // search.
    EXPECT_EQ(dos_test::record_name(m()), "FRESH.NEW");
    tm.write_host_file("C", "zzz.txt", "");
    Names rest;
    while (m().dos.find_next().ok()) rest.push_back(dos_test::record_name(m()));
    EXPECT_EQ(rest, (Names{"PLAN.PAL", "PLAN.WDF", "README.TXT", "ZZZ.TXT"}));
}

// The search goes on from the name found last, whether or not it is still
// there, and never returns to names before it.
TEST_F(DosFind, GoesOnAfterTheLastNameWhateverHappensToIt) {
    m().dos.set_transfer_address(dos_test::scratch(0x7000));
    ASSERT_TRUE(m().dos.find_first("*.*", 0).ok());
    ASSERT_EQ(dos_test::record_name(m()), "PLAN.PAL");
    // The last name serves just as a lower bound in the sorted names, so its file need not exist
    // any more.
    fs::remove(tm.host_path("C", "PLAN.PAL"));
    tm.write_host_file("C", "aaa.txt", "");
    tm.write_host_file("C", "plan.zzz", "");
    Names rest;
    while (m().dos.find_next().ok()) rest.push_back(dos_test::record_name(m()));
    // AAA.TXT sorts before PLAN.PAL and is passed over; PLAN.ZZZ sorts after it and is found.
    EXPECT_EQ(rest, (Names{"PLAN.WDF", "PLAN.ZZZ", "README.TXT"}));
}

// Names the pattern turns away are not looked at, so a name that leads
// nowhere among them changes nothing; a directory the mask turns away is
// skipped without ending the search.
TEST_F(DosFind, SkipsWhatThePatternOrTheMaskTurnsAway) {
    // The link's name fits plan.* but its target does not exist, so neither listing shows it.
    fs::create_directory_symlink("missing", tm.host_path("C", "plan.lnk"));
    fs::create_directory(tm.host_path("C", "plan.dir"));
    // PLAN.DIR sorts first, yet the mask refuses it and the walk goes on to PLAN.PAL.
    EXPECT_EQ(find_all(m(), "plan.*", 0), (Names{"PLAN.PAL", "PLAN.WDF"}));
    EXPECT_EQ(find_all(m(), "plan.*", file_attribute::directory), (Names{"PLAN.DIR", "PLAN.PAL", "PLAN.WDF"}));
}

TEST_F(DosFind, NamesDifferingOnlyInCaseAppearOnceAsTheLowerCaseHostName) {
    tm.write_host_file("C", "README.TXT", "upper");
    tm.write_host_file("C", "readme.txt", "lower");
    tm.write_host_file("C", "ReadMe.txt", "mixed");
    EXPECT_EQ(find_all(m(), "readme.*", 0), (Names{"README.TXT"}));
    // "readme.txt" is the spelling without capitals; it wins over the
    // byte-wise smallest of the three host names.
    DosResult<uint16_t> h = m().dos.open("README.TXT", 0);
    ASSERT_TRUE(h.ok());
    std::array<uint8_t, 16> buffer{};
    DosResult<uint16_t> n = m().dos.read(h.value, buffer);
    // All the spellings share one DOS name, so the content read tells which host file was opened.
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + n.value), "lower");
    m().dos.close(h.value);
}

TEST_F(DosFind, SubdirectoriesListDotEntriesFirst) {
    // Written in reverse order, so that A.TXT coming first shows the sorting.
    tm.write_host_file("C", "sub/b.txt", "");
    tm.write_host_file("C", "sub/a.txt", "");
    EXPECT_EQ(find_all(m(), "sub\\*.*", file_attribute::directory), (Names{".", "..", "A.TXT", "B.TXT"}));
    // The dot entries count as directories and need the directory bit too.
    EXPECT_EQ(find_all(m(), "sub\\*.*", 0), (Names{"A.TXT", "B.TXT"}));
}

TEST_F(DosFind, HidesDeviceNamesFifosAndDotFiles) {
    // The extension does not stop NUL from being taken for the device.
    tm.write_host_file("C", "nul.txt", "");
    tm.write_host_file("C", ".hidden", "");
    ASSERT_EQ(mkfifo(tm.host_path("C", "pipe.dat").c_str(), 0644), 0);
    EXPECT_EQ(find_all(m(), "*.*", 0), (Names{"PLAN.PAL", "PLAN.WDF", "README.TXT"}));
}

TEST_F(DosFind, ReadOnlyFilesCarryTheAttribute) {
    fs::permissions(tm.host_path("C", "PLAN.PAL"), fs::perms::owner_read | fs::perms::group_read);
    FarPtr record = dos_test::scratch(0x7000);
    m().dos.set_transfer_address(record);
    ASSERT_TRUE(m().dos.find_first("plan.pal", 0).ok());
    // Neither bit has to be in the mask: a mask of 0 still finds read-only and archived files.
    EXPECT_EQ(m().memory.read8(record.plus(find_record::attribute)),
              file_attribute::archive | file_attribute::read_only);
}

TEST_F(DosFind, TwoSearchesRunSideBySide) {
    FarPtr first = dos_test::scratch(0x7000), second = dos_test::scratch(0x7100);
    m().dos.set_transfer_address(first);
    ASSERT_TRUE(m().dos.find_first("*.*", 0).ok());
    m().dos.set_transfer_address(second);
    ASSERT_TRUE(m().dos.find_first("*.wdf", 0).ok());
    // Going back to the first record resumes its search after PLAN.PAL, because each record names
    // its own slot and cookie.
    m().dos.set_transfer_address(first);
    ASSERT_TRUE(m().dos.find_next().ok());
    EXPECT_EQ(dos_test::record_name(m()), "PLAN.WDF");
    m().dos.set_transfer_address(second);
    EXPECT_EQ(m().dos.find_next().error, dos_error::no_more_files);
}

}  // namespace
}  // namespace vrx::machine
