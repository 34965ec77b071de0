// Files through handles: create, open modes, read, write, seek, stamps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

// Checks the DOS file calls from both sides: a test acts through the emulated machine's DOS
// interface, then compares the result with the real files in the host directory behind drive C.
// Files are seeded on the host before they are opened through DOS, and handles are closed before
// the host contents are read back, because a close finishes the file's pending work. GoogleTest
// builds a new fixture for each test, so handle numbers, injected faults and host files do not
// carry over from one test to the next.
class DosHandles : public ::testing::Test {
protected:
    Machine& m() { return tm.machine(); }
    // Replaces the host permissions outright, leaving read for owner and group and no write bit.
    // The name is the host's spelling, since this goes past DOS.
    void make_read_only(const char* name) {
        fs::permissions(tm.host_path("C", name), fs::perms::owner_read | fs::perms::group_read);
    }
    test::TestMachine tm;
};

TEST_F(DosHandles, CreateMakesALowerCaseHostFileAndWritesFromEmulatedMemory) {
    DosResult<uint16_t> h = m().dos.create("Plan.PAL", 0);
    ASSERT_TRUE(h.ok());
    EXPECT_GE(h.value, 5);  // 0 to 4 are the standard devices
    FarPtr buffer = dos_test::scratch();
    dos_test::put_bytes(m(), buffer, "hello, disk");
    EXPECT_EQ(m().dos.write(h.value, buffer, 11).value, 11);
    EXPECT_TRUE(m().dos.close(h.value).ok());
    EXPECT_EQ(tm.read_host_file("C", "plan.pal"), "hello, disk");
    // The first close emptied the table slot, so the same number no longer names a file.
    EXPECT_EQ(m().dos.close(h.value).error, dos_error::invalid_handle);
}

TEST_F(DosHandles, CreateTruncatesTheExistingHostFileWhateverItsCase) {
    tm.write_host_file("C", "Notes.Txt", "old contents");
    // The lookup finds the existing entry and create reuses its host spelling, so the file is
    // truncated under its old name. The last check would catch a second, lower-case file made
    // beside it.
    DosResult<uint16_t> h = m().dos.create("NOTES.TXT", 0);
    ASSERT_TRUE(h.ok());
    m().dos.close(h.value);
    EXPECT_EQ(tm.read_host_file("C", "Notes.Txt"), "");
    EXPECT_FALSE(tm.read_host_file("C", "notes.txt"));
}

TEST_F(DosHandles, ReadsIntoEmulatedMemoryAndReportsShortReads) {
    tm.write_host_file("C", "data.bin", "0123456789");
    DosResult<uint16_t> h = m().dos.open("data.bin", 0);
    ASSERT_TRUE(h.ok());
    FarPtr buffer = dos_test::scratch();
    EXPECT_EQ(m().dos.read(h.value, buffer, 4).value, 4);
    EXPECT_EQ(dos_test::get_bytes(m(), buffer, 4), "0123");
    // Four of the ten bytes are already read, so a request for 100 returns the remaining 6.
    EXPECT_EQ(m().dos.read(h.value, buffer, 100).value, 6);  // to the end
    EXPECT_EQ(dos_test::get_bytes(m(), buffer, 6), "456789");
    EXPECT_EQ(m().dos.read(h.value, buffer, 100).value, 0);
    m().dos.close(h.value);
}

TEST_F(DosHandles, ABufferThatWrapsItsSegmentWrapsAsOnThe8086) {
    tm.write_host_file("C", "data.bin", "ABCD");
    DosResult<uint16_t> h = m().dos.open("data.bin", 0);
    ASSERT_TRUE(h.ok());
    // The offset comes first, then the segment. Two bytes fit at 0xFFFE and 0xFFFF; the next two
    // must land at offset 0 of the same segment, not in the memory that follows it.
    FarPtr buffer{0xFFFE, layout::data_segment};
    EXPECT_EQ(m().dos.read(h.value, buffer, 4).value, 4);
    EXPECT_EQ(dos_test::get_bytes(m(), FarPtr{0xFFFE, layout::data_segment}, 2), "AB");
    EXPECT_EQ(dos_test::get_bytes(m(), FarPtr{0x0000, layout::data_segment}, 2), "CD");
    m().dos.close(h.value);
}

TEST_F(DosHandles, AccessModes) {
    tm.write_host_file("C", "data.bin", "abc");
    std::array<uint8_t, 3> bytes{'x', 'y', 'z'};
    DosResult<uint16_t> reader = m().dos.open("data.bin", 0);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(m().dos.write(reader.value, bytes).error, dos_error::access_denied);
    DosResult<uint16_t> writer = m().dos.open("data.bin", 1);
    ASSERT_TRUE(writer.ok());
    EXPECT_EQ(m().dos.read(writer.value, bytes).error, dos_error::access_denied);
    // The low three bits give the access, and 3 is above the highest mode, 2. This is refused
    // before the path is looked at.
    EXPECT_EQ(m().dos.open("data.bin", 3).error, dos_error::invalid_access);
    // 0x42 & 0x07 is 2, read and write. The handle number is not kept, so the cleanup at the end
    // of the test has to close it.
    EXPECT_TRUE(m().dos.open("data.bin", 0x42).ok());  // sharing bits are accepted
    EXPECT_EQ(m().dos.open("missing.bin", 2).error, dos_error::file_not_found);
    EXPECT_EQ(m().dos.open("nodir\\data.bin", 2).error, dos_error::path_not_found);
    EXPECT_EQ(m().dos.open("q:data.bin", 2).error, dos_error::path_not_found);  // no such drive
    dos_test::close_files(m());
}

TEST_F(DosHandles, AReadOnlyFileIsRefusedForWritingAndDelete) {
    tm.write_host_file("C", "locked.txt", "keep");
    make_read_only("locked.txt");
    EXPECT_EQ(m().dos.open("locked.txt", 2).error, dos_error::access_denied);
    EXPECT_EQ(m().dos.open("locked.txt", 1).error, dos_error::access_denied);
    // Create must refuse before it opens the host file, as that open truncates; the contents check
    // below relies on this order.
    EXPECT_EQ(m().dos.create("locked.txt", 0).error, dos_error::access_denied);
    EXPECT_EQ(m().dos.remove("locked.txt").error, dos_error::access_denied);
    DosResult<uint16_t> h = m().dos.open("locked.txt", 0);
    EXPECT_TRUE(h.ok());
    m().dos.close(h.value);
    EXPECT_EQ(tm.read_host_file("C", "locked.txt"), "keep");
    EXPECT_EQ(m().dos.get_attributes("locked.txt").value, file_attribute::archive | file_attribute::read_only);
    // Clearing the attribute gives the write permission back.
    ASSERT_TRUE(m().dos.set_attributes("locked.txt", 0).ok());
    EXPECT_TRUE(m().dos.open("locked.txt", 2).ok());
    EXPECT_TRUE(m().dos.set_attributes("locked.txt", file_attribute::read_only).ok());
    // The read-only attribute is tested when a file is opened, so a new open for writing fails
    // even though a writable handle from before is still open.
    EXPECT_EQ(m().dos.open("locked.txt", 2).error, dos_error::access_denied);
    dos_test::close_files(m());
}

TEST_F(DosHandles, CreatingWithTheReadOnlyAttributeStillWritesThroughThatHandle) {
    // Create opens the host file for reading and writing first and removes the write permission
    // afterwards. The open descriptor keeps its access; only later opens are refused.
    DosResult<uint16_t> h = m().dos.create("ro.txt", file_attribute::read_only);
    ASSERT_TRUE(h.ok());
    std::array<uint8_t, 2> bytes{'o', 'k'};
    EXPECT_EQ(m().dos.write(h.value, bytes).value, 2);
    m().dos.close(h.value);
    EXPECT_EQ(m().dos.open("ro.txt", 2).error, dos_error::access_denied);
    // The directory attribute is rejected before the path is resolved, so no handle is taken.
    EXPECT_EQ(m().dos.create("dir", file_attribute::directory).error, dos_error::access_denied);
}

TEST_F(DosHandles, AFullDriveTakesWhatFitsAndReportsAShortWrite) {
    m().dos.faults('C').full_after_bytes = 10;
    DosResult<uint16_t> h = m().dos.create("big.bin", 0);
    ASSERT_TRUE(h.ok());
    std::vector<uint8_t> hundred(100, 'x');
    DosResult<uint16_t> written = m().dos.write(h.value, hundred);
    EXPECT_TRUE(written.ok());
    // A full disk is a success with a smaller count, not an error: 10 of the 100 bytes fit, and
    // the next write takes 0.
    EXPECT_EQ(written.value, 10);
    EXPECT_EQ(m().dos.write(h.value, hundred).value, 0);
    m().dos.close(h.value);
    EXPECT_EQ(tm.read_host_file("C", "big.bin"), std::string(10, 'x'));
}

TEST_F(DosHandles, SeekFromStartCurrentAndEnd) {
    tm.write_host_file("C", "data.bin", "0123456789");
    DosResult<uint16_t> h = m().dos.open("data.bin", 2);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(m().dos.seek(h.value, 0, 2).value, 10u);  // the length
    EXPECT_EQ(m().dos.seek(h.value, 3, 0).value, 3u);
    EXPECT_EQ(m().dos.seek(h.value, 2, 1).value, 5u);
    // One before the end of ten bytes is 9, whatever the position was.
    EXPECT_EQ(m().dos.seek(h.value, -1, 2).value, 9u);
    EXPECT_EQ(m().dos.seek(h.value, 0, 3).error, dos_error::invalid_function);
    // From position 9 this would reach -11, before the start of the file.
    EXPECT_EQ(m().dos.seek(h.value, -20, 1).error, dos_error::invalid_function);
    // A write of no bytes cuts the file at the position.
    m().dos.seek(h.value, 4, 0);
    EXPECT_TRUE(m().dos.write(h.value, std::span<const uint8_t>{}).ok());
    m().dos.close(h.value);
    EXPECT_EQ(tm.read_host_file("C", "data.bin"), "0123");
}

TEST_F(DosHandles, FileStampsAreSetAndKeptThroughClose) {
    tm.write_host_file("C", "dated.txt", "x");
    DosResult<uint16_t> h = m().dos.open("dated.txt", 2);
    ASSERT_TRUE(h.ok());
    // Time comes first: hour from bit 11, minutes from bit 5, seconds left at 0. In the date the
    // year counts from 1980, so 7 is 1987, then month 3 and day 5.
    FileStamp stamp{(13 << 11) | (7 << 5), (7 << 9) | (3 << 5) | 5};  // 5 March 1987, 13:07
    ASSERT_TRUE(m().dos.set_file_stamp(h.value, stamp).ok());
    std::array<uint8_t, 1> more{'y'};
    m().dos.write(h.value, more);  // DOS keeps a stamp that was set, writes or not
    m().dos.close(h.value);
    // Opened again so that the stamp is read from the host file; the old handle would answer with
    // the stamp it remembers. The write changed the host's time, and the close put the set stamp
    // back.
    h = m().dos.open("dated.txt", 0);
    DosResult<FileStamp> got = m().dos.get_file_stamp(h.value);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.value.date, stamp.date);
    EXPECT_EQ(got.value.time, stamp.time);
    m().dos.close(h.value);
    EXPECT_EQ(m().dos.get_file_stamp(h.value).error, dos_error::invalid_handle);
}

TEST_F(DosHandles, TwentyHandlesInAll) {
    tm.write_host_file("C", "data.bin", "");
    std::vector<uint16_t> opened;
    for (;;) {
        DosResult<uint16_t> h = m().dos.open("data.bin", 0);
        if (!h.ok()) {
            EXPECT_EQ(h.error, dos_error::too_many_open_files);
            break;
        }
        opened.push_back(h.value);
    }
    EXPECT_EQ(opened.size(), 15u);  // 20 less the five standard handles
    EXPECT_EQ(opened.back(), 19);
    m().dos.close(opened.front());
    // The lowest free slot is taken, so the number just closed comes back.
    EXPECT_EQ(m().dos.open("data.bin", 0).value, opened.front());
    dos_test::close_files(m());
}

TEST_F(DosHandles, DeleteAndRename) {
    tm.write_host_file("C", "a.txt", "A");
    tm.write_host_file("C", "b.txt", "B");
    std::filesystem::create_directory(tm.host_path("C", "sub"));
    EXPECT_EQ(m().dos.rename("a.txt", "B.TXT").error, dos_error::access_denied);  // exists
    EXPECT_TRUE(m().dos.rename("A.TXT", "sub\\Moved.Txt").ok());
    EXPECT_EQ(tm.read_host_file("C", "sub/moved.txt"), "A");
    EXPECT_EQ(m().dos.rename("b.txt", "d:b.txt").error, dos_error::path_not_found);
    EXPECT_EQ(m().dos.rename("missing.txt", "x.txt").error, dos_error::file_not_found);
    EXPECT_TRUE(m().dos.rename("sub", "other").ok());
    // Reached through the new directory name, which shows that the file moved along with its
    // directory.
    EXPECT_TRUE(m().dos.remove("other\\moved.txt").ok());
    EXPECT_EQ(m().dos.remove("other\\moved.txt").error, dos_error::file_not_found);
    EXPECT_EQ(m().dos.remove("other").error, dos_error::access_denied);  // a directory
    // b.txt is still there and would match, so this shows that delete does not expand a pattern.
    EXPECT_EQ(m().dos.remove("*.txt").error, dos_error::file_not_found);
}

// A save moves the old file aside and renames the new one in: the name
// keeps the host's spelling when the rename just before freed it there.
TEST_F(DosHandles, ARenameKeepsTheSpellingOfTheNameTheRenameBeforeFreed) {
    // The renames run in order on one machine. The host name is the exact spelling, relative to
    // the root of C, under which the new contents must be found.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> renames;
        const char* host_name;  // where the new file ends up
    };
    // The freed spelling survives a rename that fails, but not another that succeeds, and it
    // counts only in its own directory. Where it does not apply, the name is written in lower
    // case.
    const Case cases[] = {
        {"the old file moved aside, the new one in", {{"TOFC", "TOFC.!"}, {"TOFC.%", "TOFC"}}, "Tofc"},
        {"a failed rename between them", {{"TOFC", "TOFC.!"}, {"NONE", "X"}, {"TOFC.%", "TOFC"}}, "Tofc"},
        {"another rename between them", {{"TOFC", "TOFC.!"}, {"A.TXT", "B.TXT"}, {"TOFC.%", "TOFC"}}, "tofc"},
        {"the name in another directory", {{"TOFC", "TOFC.!"}, {"SUB\\TOFC.%", "SUB\\TOFC"}}, "sub/tofc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own machine, because the renames change both the host files and the
        // remembered spelling.
        test::TestMachine t;
        fs::create_directory(t.host_path("C", "sub"));
        t.write_host_file("C", "Tofc", "old");
        t.write_host_file("C", "tofc.%", "new");
        t.write_host_file("C", "sub/tofc.%", "new");
        t.write_host_file("C", "a.txt", "A");
        // Results are left unchecked because one case contains a rename that is meant to fail.
        for (const auto& [from, to] : c.renames) t->dos.rename(from, to);
        EXPECT_EQ(t.read_host_file("C", c.host_name), "new");
    }
}

}  // namespace
}  // namespace vrx::machine
