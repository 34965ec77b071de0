// The test machine itself: drives on temporary directories, keys and the
// operator, screen reading, devices, and assertions that show the screen.
#include "tests/harness/test_machine.h"

#include <gtest/gtest-spi.h>

#include <filesystem>

namespace vrx::test {
namespace {

namespace fs = std::filesystem;
using namespace vrx::machine;

// A tiny program: echoes typed characters on row 1 until Enter.
std::string echo_line(Machine& m) {
    std::string typed;
    for (;;) {
        // The low byte of the key word is the character. Enter (13) ends the line before anything
        // is drawn or stored, so the result never contains it.
        uint16_t key = m.bios.key_read();
        if ((key & 0xFF) == 13) return typed;
        // The BIOS counts rows and columns from 0, so row 0 here is row 1 to the test machine.
        // Writing a character does not move the cursor, so the column comes from the number of
        // characters typed so far.
        m.bios.set_cursor_position(0, 0, uint8_t(typed.size()));
        m.bios.write_char_attr(0, uint8_t(key), 0x0F, 1);
        typed += char(key & 0xFF);
    }
}

TEST(TestMachine, DrivesAreTemporaryDirectoriesRemovedAfterwards) {
    std::string c_root, b_root;
    {
        // The drive is named "b" here and "B" further down: the letter's case does not matter.
        TestMachine tm(TestMachineOptions{.extra_drives = "b"});
        c_root = tm.host_path("C");
        b_root = tm.host_path("b");
        EXPECT_TRUE(fs::is_directory(c_root));
        EXPECT_TRUE(fs::is_directory(b_root));
        EXPECT_NE(c_root, b_root);
        // Nothing creates the folder "sub" beforehand; the write makes it.
        tm.write_host_file("C", "sub/note.txt", "hello");
        EXPECT_EQ(tm.read_host_file("C", "sub/note.txt"), "hello");
        // A file that does not exist reads as nullopt, which keeps it apart from an empty file.
        EXPECT_EQ(tm.read_host_file("B", "sub/note.txt"), std::nullopt);
        EXPECT_EQ(tm.host_path("C", "sub/note.txt"), c_root + "/sub/note.txt");
    }
    // The paths were copied out of the inner scope, so they can still be looked up after the test
    // machine has gone.
    EXPECT_FALSE(fs::exists(c_root));
    EXPECT_FALSE(fs::exists(b_root));
}

TEST(TestMachine, HostFilesAreSeenThroughDos) {
    TestMachine tm;
    tm.write_host_file("C", "sub/note.txt", "hello");
    // Mode 0 opens for reading. The upper-case DOS path has to find the lower-case host file.
    DosResult<uint16_t> handle = tm->dos.open("C:\\SUB\\NOTE.TXT", 0);
    ASSERT_TRUE(handle.ok()) << "DOS error " << handle.error;
    std::array<uint8_t, 16> buffer{};
    DosResult<uint16_t> read = tm->dos.read(handle.value, std::span<uint8_t>(buffer));
    // 16 bytes were asked for, but the file ends after 5, and the count tells how many arrived.
    EXPECT_EQ(read.value, 5);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "hello");
    // A handle still open when the test machine goes would fail this test in its balance check.
    tm->dos.close(handle.value);
}

TEST(TestMachine, DisketteDrivesTakeTheirFoldersAndTheKeysChangeThem) {
    TestMachine tm(TestMachineOptions{.diskette_drives = {{'a', {"system", "drivers1"}}}});
    tm.write_host_file("A", "system/ovsystem", "x");
    tm.write_host_file("A", "drivers1/qta_vdi.dd", "x");
    auto opens = [&](std::string_view path) {
        DosResult<uint16_t> h = tm->dos.open(path, 0);
        // Closed at once, so that no probe leaves a handle for the balance check to find.
        if (h.ok()) tm->dos.close(h.value);
        return h.ok();
    };
    EXPECT_TRUE(opens("A:OVSYSTEM"));
    // This only queues the diskette change. No program is reading keys here, so the poll is what
    // makes the front-end carry it out.
    tm.keys("<disk A:drivers1>");
    tm->frontend().poll(tm.machine());
    EXPECT_TRUE(opens("A:QTA_VDI.DD"));
    EXPECT_FALSE(opens("A:OVSYSTEM"));
}

TEST(TestMachine, KeysThenOperatorThenHalt) {
    TestMachine tm;
    tm.keys("ab");
    int asked = 0;
    // The first call comes once "a" and "b" have been read and echoed, and supplies the rest of
    // the line. The second call queues nothing, which leaves the waiting program without a key.
    tm.on_wait([&](TestMachine& t) {
        ++asked;
        if (asked == 1) {
            EXPECT_TRUE(row_is(t, 1, "ab"));
            t.keys("c<Enter>");
        }
    });
    EXPECT_EQ(echo_line(tm.machine()), "abc");
    EXPECT_TRUE(row_is(tm, 1, "abc"));
    EXPECT_TRUE(attrs_are(tm, 1, 1, 3, 0x0F));
    EXPECT_TRUE(attrs_are(tm, 1, 4, 80, 0x07));
    ::testing::internal::CaptureStderr();
    // The queue is empty again, so the key read asks the operator a second time, gets nothing and
    // ends in a MachineHalt instead of returning.
    try {
        echo_line(tm.machine());
        ADD_FAILURE() << "the program was given a key that nobody typed";
    } catch (const MachineHalt& halt) {
        EXPECT_EQ(halt.exit_status, 3);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked, 2);
}

TEST(TestMachine, CellsAsGlyphsBytesAndAttributes) {
    TestMachine tm;
    // Counted from 0: row 24, column 78 is row 25, column 79 in the checks below.
    tm->bios.set_cursor_position(0, 24, 78);
    tm->bios.write_char_attr(0, 0xC9, 0x1E, 1);
    tm->bios.set_cursor_position(0, 24, 79);
    tm->bios.write_char_attr(0, 0xBB, 0x70, 1);
    EXPECT_TRUE(tm.row_text(25).ends_with(" ╔╗"));
    // Raw bytes are one per cell, so offset 78 is column 79. In row_text these glyphs take several
    // bytes each, and offsets there are not columns.
    EXPECT_EQ(tm.row_bytes(25).substr(78), "\xC9\xBB");
    EXPECT_EQ(tm.attr(25, 79), 0x1E);
    EXPECT_EQ(tm.character(25, 80), 0xBB);
    // Attribute 0x70 in the high byte, character 0xBB in the low byte.
    EXPECT_EQ(tm.cell(25, 80), 0x70BB);
    EXPECT_TRUE(row_starts_with(tm, 25, "   "));
    EXPECT_TRUE(row_contains(tm, 25, "╔╗"));
}

TEST(TestMachine, FailedAssertionsShowTheWholeScreen) {
    TestMachine tm;
    tm.keys("x<Enter>");
    echo_line(tm.machine());
    ::testing::AssertionResult text = row_is(tm, 1, "y");
    EXPECT_FALSE(text);
    EXPECT_NE(std::string(text.message()).find("the screen:\n+"), std::string::npos) << text.message();
    // The row is framed at its full width: one "x" and 79 spaces make 80 cells.
    EXPECT_NE(std::string(text.message()).find("|x" + std::string(79, ' ') + "|"), std::string::npos);
    ::testing::AssertionResult attrs = attrs_are(tm, 1, 1, 2, 0x0F);
    EXPECT_FALSE(attrs);
    // Column 1 was written with 0F and passes; column 2 was never written and still has 07, so it
    // is the one named.
    EXPECT_NE(std::string(attrs.message()).find("row 1 column 2 has attribute 07, expected 0F"), std::string::npos)
        << attrs.message();
    EXPECT_FALSE(row_starts_with(tm, 1, "y"));
    EXPECT_FALSE(row_contains(tm, 2, "x"));
    // Row 26 lies below the 25-row screen, and must fail even though the expected text is empty.
    EXPECT_FALSE(row_is(tm, 26, ""));
}

TEST(TestMachine, PrinterSerialAndTones) {
    TestMachine tm;
    EXPECT_EQ(tm->bios.printer_write(0, 'P'), printer_status::ready);
    EXPECT_EQ(tm.printer_output(), "P");
    tm.printer().ready = false;
    EXPECT_NE(tm->bios.printer_status(0) & printer_status::time_out, 0);
    tm->bios.serial_init(0, 0xE3);
    EXPECT_EQ(tm.serial().parameters, std::vector<uint8_t>{0xE3});

    // The attention beep as the screen library sounds it.
    tm->ports.out(Ports::timer_control, 0xB6);
    // The timer takes the divisor low byte first: 475 is 0x01DB, so 0xDB goes out and then 0x01.
    tm->ports.out(Ports::timer_channel2, 475 & 0xFF);
    tm->ports.out(Ports::timer_channel2, 475 >> 8);
    // The two low bits connect the timer to the speaker and switch it on; reading the port first
    // keeps its other bits.
    tm->ports.out(Ports::speaker, uint8_t(tm->ports.in(Ports::speaker) | 3));
    ASSERT_EQ(tm.tones().size(), 1u);
    EXPECT_EQ(tm.tones()[0].divisor, 475);
}

// What a program leaves behind is named: each far heap block by its size,
// place and the line that allocated it; each open handle by its number and
// its file's name. Blocks kept for the context's life are not.
TEST(TestMachineBalance, LeftOversAreNamedBySizeSiteAndFile) {
    TestMachine tm;
    tm.write_host_file("C", "plan.txt", "text");
    // The allocation must stay on the very next line, because its line number is what the message
    // is searched for.
    const int line = __LINE__ + 1;
    FarPtr left = tm->heap.allocate(100);
    FarPtr kept = tm->heap.allocate(30);
    DosResult<uint16_t> handle = tm->dos.open("plan.txt", 0);
    ASSERT_TRUE(handle.ok());
    const FarPtr lifetime[] = {kept};
    ::testing::AssertionResult r = tm.balanced(lifetime);
    ASSERT_FALSE(r);
    const std::string message = r.message();
    EXPECT_NE(message.find("far heap block of 100 bytes"), std::string::npos) << message;
    EXPECT_NE(message.find("allocated at tests/harness/test_machine_test.cpp:" + std::to_string(line)), std::string::npos)
        << message;
    EXPECT_EQ(message.find("30 bytes"), std::string::npos) << message;
    EXPECT_NE(message.find("DOS handle " + std::to_string(handle.value) + " still open, on \"plan.txt\""),
              std::string::npos)
        << message;

    tm->dos.close(handle.value);
    tm->heap.free(left);
    EXPECT_TRUE(tm.balanced(lifetime));
    // The same state fails without the list: the 30-byte block is still in use and is excused only
    // when named as kept.
    EXPECT_FALSE(tm.balanced());
    tm->heap.free(kept);
    EXPECT_TRUE(tm.balanced());
}

// A test machine checks itself when it goes: a block or a handle left over
// fails the test that used it; blocks it was told to keep do not, nor does
// a program the machine stopped half-way.
TEST(TestMachineBalance, ATestThatLeavesSomethingBehindFails) {
    // The test machine lives inside the statement, so its destructor runs there and the failure it
    // reports is caught as the expected one.
    EXPECT_NONFATAL_FAILURE(
        {
            TestMachine tm;
            tm->heap.allocate(24);
        },
        "far heap block of 24 bytes");
    // Handles 0 to 4 are the five standard ones, so the first file opened gets 5.
    EXPECT_NONFATAL_FAILURE(
        {
            TestMachine tm;
            tm.write_host_file("C", "open.txt", "");
            tm->dos.open("open.txt", 0);
        },
        "DOS handle 5 still open, on \"open.txt\"");
    {
        // No failure is expected from here on: if the destructor reported one, it would fail this
        // test itself.
        TestMachine tm;
        tm.keep({tm->heap.allocate(24)});
    }
    {
        TestMachine tm;
        tm->heap.allocate(24);
        // The block is still allocated and not on the kept list; only this call stops the check
        // from reporting it.
        tm.program_stopped();
    }
}

}  // namespace
}  // namespace vrx::test
