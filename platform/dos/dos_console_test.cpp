// CON is the machine's console: bytes written land on the emulated screen
// through the teletype and never on the host's standard output; reads come
// from the BIOS key buffer. Only a console program has CON on the host's
// standard handles, with control bytes shown as '?'. CLOCK$ is a device.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/dos/dos_test_support.h"
#include "platform/frontend/console_frontend.h"

namespace vrx::machine {
namespace {

using dos_test::put_bytes;

class DosConsole : public ::testing::Test {
protected:
    Machine& m() { return tm.machine(); }
    DosResult<uint16_t> write_text(uint16_t handle, std::string_view text) {
        return m().dos.write(handle, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()),
                                                              text.size()));
    }
    std::string read_text(uint16_t handle, size_t count) {
        std::string out(count, '\0');
        DosResult<uint16_t> r = m().dos.read(handle, std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), count));
        EXPECT_TRUE(r.ok());
        out.resize(r.value);
        return out;
    }
    test::TestMachine tm;
};

TEST_F(DosConsole, EscapeSequencesWrittenToConLandOnTheScreenNotOnTheHost) {
    const std::string bytes = "A\x1b]0;title\x07\x1b[2JZ\r\nnext";
    for (const char* name : {"CON", "con:", "c:\\data\\Con.txt"}) {
        SCOPED_TRACE(name);
        m().bios.set_video_mode(3);
        m().ports.clear_tones();
        DosResult<uint16_t> h = m().dos.open(name, 2);
        ASSERT_TRUE(h.ok());
        testing::internal::CaptureStdout();
        DosResult<uint16_t> put = write_text(h.value, bytes);
        std::string host = testing::internal::GetCapturedStdout();
        EXPECT_EQ(put.value, bytes.size());
        EXPECT_EQ(host, "");
        // Every byte but BEL, CR and LF is a glyph; BEL sounds.
        EXPECT_EQ(tm.row_bytes(1).substr(0, 15), "A\x1b]0;title\x1b[2JZ");
        EXPECT_EQ(tm.row_bytes(2).substr(0, 5), "next ");
        EXPECT_EQ(m().bios.cursor(0).row, 1);
        EXPECT_EQ(m().bios.cursor(0).column, 4);
        EXPECT_EQ(tm.tones().size(), 1u);
        EXPECT_TRUE(m().dos.close(h.value).ok());
    }
    EXPECT_FALSE(tm.read_host_file("C", "con"));
}

TEST_F(DosConsole, TheStandardOutputIsTheScreenWhichScrollsAndExpandsTabs) {
    m().bios.set_video_mode(3);
    testing::internal::CaptureStdout();
    for (int i = 1; i <= 25; ++i) write_text(1, "line " + std::to_string(i) + "\r\n");
    write_text(2, "a\tb");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(tm.row_bytes(1).substr(0, 7), "line 2 ");  // line 1 scrolled away
    EXPECT_EQ(tm.row_bytes(24).substr(0, 7), "line 25");
    EXPECT_EQ(tm.row_bytes(25).substr(0, 10), "a       b ");
}

TEST_F(DosConsole, AConReadIsALineTypedWithEchoHandedOutOverReads) {
    m().bios.set_video_mode(3);
    tm.keys("ab<Bs>c<Enter>");
    DosResult<uint16_t> h = m().dos.open("CON", 0);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(read_text(h.value, 3), "ac\r");
    EXPECT_EQ(read_text(h.value, 3), "\n");
    EXPECT_EQ(tm.row_bytes(1).substr(0, 3), "ac ");
    EXPECT_EQ(m().bios.cursor(0).row, 1);
    // Raw mode: each key as typed, no echo.
    ASSERT_TRUE(m().dos.ioctl_set_info(h.value, 0x20).ok());
    tm.keys("xy");
    EXPECT_EQ(read_text(h.value, 5), "x");
    EXPECT_EQ(read_text(h.value, 5), "y");
    EXPECT_EQ(tm.row_bytes(2).substr(0, 2), "  ");
    dos_test::close_files(m());
}

TEST_F(DosConsole, CtrlBreakEndsAConReadThroughTheBreakHandler) {
    int breaks = 0;
    FarPtr entry = m().processor.install("test_int23", [&](NativeCall&) {
        ++breaks;
        return RoutineResult{};
    });
    m().dos.set_vector(0x23, entry);
    tm.keys("abc<Break>");
    EXPECT_EQ(read_text(0, 100), "");
    EXPECT_EQ(breaks, 1);
    // Without a handler a Ctrl-Break ends the program, as anywhere in DOS.
    m().dos.set_vector(0x23, FarPtr{});
    tm.keys("<Break>");
    EXPECT_THROW(read_text(0, 100), MachineHalt);
}

TEST(DosConsoleProgram, ConIsTheHostsStandardHandlesWithControlBytesShownAsQuestionMarks) {
    test::TestMachine tm;
    Config config;
    config.drives = {{'C', tm.host_path("C")}};
    config.frontend = FrontendKind::console;
    Machine m(config, std::make_unique<ConsoleFrontend>());
    ASSERT_TRUE(m.ok()) << m.error();
    const std::string bytes = "a\x1b]0;t\x07\x1b[2J\tb\x08\x7f\x01\r\n";
    testing::internal::CaptureStdout();
    DosResult<uint16_t> put = m.dos.write(1, std::span<const uint8_t>(
                                                 reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // Standard output is a file here, whose text is held until it is sent.
    EXPECT_TRUE(m.dos.flush_console());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a?]0;t??[2J\tb\x08??\n");  // and CR LF as a Linux console takes it
    EXPECT_EQ(put.value, bytes.size());
}

TEST_F(DosConsole, ClockIsADeviceGivingTheDateAndTime) {
    DosResult<uint16_t> created = m().dos.create("CLOCK$", 0);
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(m().dos.ioctl_get_info(created.value).value & 0x88, 0x88);  // a device, the clock
    EXPECT_FALSE(tm.read_host_file("C", "clock$"));
    Dos::Date date = m().dos.get_date();
    std::array<uint8_t, 6> record{};
    DosResult<uint16_t> got = m().dos.read(created.value, record);
    EXPECT_EQ(got.value, 6);
    using namespace std::chrono;
    int expected_days = int((sys_days(year(date.year) / month(date.month) / day(date.day)) -
                             sys_days(year(1980) / January / 1)).count());
    EXPECT_EQ(record[0] | record[1] << 8, expected_days);
    EXPECT_LT(record[2], 60);  // minutes
    EXPECT_LT(record[3], 24);  // hours
    EXPECT_TRUE(m().dos.close(created.value).ok());
}

}  // namespace
}  // namespace vrx::machine
