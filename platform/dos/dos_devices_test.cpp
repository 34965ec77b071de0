// Device handles: names that open devices, their information words, output
// status and the raw bit.
#include <gtest/gtest.h>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

// Checks the named devices through the calls a program makes on handles: open or create by name,
// information word, read, write, seek and output status. gtest builds a new fixture for each test,
// so an interrupt vector, a printer set not ready or a raw bit lasts no longer than its test.
// Handles 0 to 4 are open from the start, and the standard handle and printer tests use them
// without opening anything.
class DosDevices : public ::testing::Test {
protected:
    Machine& m() { return tm.machine(); }
    test::TestMachine tm;
};

// device_named compares just the eight padded characters of the base name, so "lpt2.dat" is looked
// up as "LPT2    " and gives 0xA0C0. The test does not make nodir, so that row also shows that a
// device opens without its directory being there.
TEST_F(DosDevices, ReservedNamesOpenDevicesAnywhereWithAnyExtension) {
    struct Case { const char* path; uint16_t info; } cases[] = {
        {"CON", 0x80D3}, {"nul", 0x8084}, {"prn", 0xA0C0}, {"AUX", 0x80C0},
        {"c:\\nodir\\nul.txt", 0x8084}, {"lpt2.dat", 0xA0C0}, {"com3", 0x80C0}, {"Con.x", 0x80D3},
    };
    for (const Case& c : cases) {
        DosResult<uint16_t> h = m().dos.open(c.path, 2);
        ASSERT_TRUE(h.ok()) << c.path;
        EXPECT_EQ(m().dos.ioctl_get_info(h.value).value, c.info) << c.path;
        m().dos.close(h.value);
    }
    DosResult<uint16_t> created = m().dos.create("nul.txt", 0);
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(m().dos.ioctl_get_info(created.value).value, 0x8084);
    EXPECT_FALSE(tm.read_host_file("C", "nul.txt"));  // no file was made
    dos_test::close_files(m());
}

TEST_F(DosDevices, StandardHandles) {
    EXPECT_EQ(m().dos.ioctl_get_info(0).value, 0x80D3);
    EXPECT_EQ(m().dos.ioctl_get_info(1).value, 0x80D3);
    EXPECT_EQ(m().dos.ioctl_get_info(2).value, 0x80D3);
    EXPECT_EQ(m().dos.ioctl_get_info(3).value, 0x80C0);
    EXPECT_EQ(m().dos.ioctl_get_info(4).value, 0xA0C0);
    EXPECT_EQ(m().dos.ioctl_get_info(5).error, dos_error::invalid_handle);
}

TEST_F(DosDevices, NulSwallowsWritesAndGivesNothing) {
    DosResult<uint16_t> h = m().dos.open("nul", 2);
    std::array<uint8_t, 5> bytes{1, 2, 3, 4, 5};
    // The full count matters: a short one is how write tells a program that the disk is full.
    EXPECT_EQ(m().dos.write(h.value, bytes).value, 5);
    EXPECT_EQ(m().dos.read(h.value, bytes).value, 0);
    EXPECT_EQ(m().dos.seek(h.value, 100, 0).value, 0u);
    dos_test::close_files(m());
}

TEST_F(DosDevices, ThePrinterHandleWritesThroughTheBios) {
    std::string text = "to paper";
    EXPECT_EQ(m().dos.write(4, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()),
                                                        text.size())).value, text.size());
    EXPECT_EQ(tm.printer_output(), "to paper");
    EXPECT_EQ(m().dos.ioctl_output_status(4).value, 0xFF);
}

TEST_F(DosDevices, APrinterThatIsNotReadyIsACriticalErrorOnADevice) {
    std::vector<std::pair<uint16_t, uint16_t>> calls;
    m().dos.set_vector(0x24, m().processor.install("test_int24_device", [&](NativeCall& call) {
        calls.emplace_back(call.args[0], call.args[1]);
        return RoutineResult{3, 0};  // fail
    }));
    tm.printer().ready = false;
    // Asking for the status must not raise the critical error: the single call counted below
    // belongs to the write.
    EXPECT_EQ(m().dos.ioctl_output_status(4).value, 0x00);
    std::array<uint8_t, 1> byte{'x'};
    EXPECT_EQ(m().dos.write(4, byte).error, dos_error::fail_on_critical_error);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first & 0x8100, 0x8100);  // not a disk, writing
    EXPECT_EQ(tm.printer_output(), "");
}

TEST_F(DosDevices, TheRawBitCanBeSetOnDevicesOnly) {
    DosResult<uint16_t> h = m().dos.open("prn", 1);
    uint16_t info = m().dos.ioctl_get_info(h.value).value;
    // The request carries the low byte alone: 0xA0C0 | 0x20 is 0xA0E0, cut to 0xE0. A bit set in
    // the high byte, as in 0x0120 below, is refused.
    ASSERT_TRUE(m().dos.ioctl_set_info(h.value, uint16_t((info | 0x20) & 0xFF)).ok());
    EXPECT_EQ(m().dos.ioctl_get_info(h.value).value, 0xA0E0);  // the high byte is kept
    EXPECT_EQ(m().dos.ioctl_set_info(h.value, 0x0120).error, dos_error::invalid_data);

    tm.write_host_file("C", "file.txt", "");
    DosResult<uint16_t> f = m().dos.open("file.txt", 2);
    EXPECT_EQ(m().dos.ioctl_get_info(f.value).value, 0x0042);  // drive C:, not written
    EXPECT_EQ(m().dos.ioctl_set_info(f.value, 0x20).error, dos_error::invalid_function);
    std::array<uint8_t, 1> byte{'x'};
    m().dos.write(f.value, byte);
    // write_host clears file_not_written (0x40), so 0x0042 becomes 0x0002, the bare drive number.
    EXPECT_EQ(m().dos.ioctl_get_info(f.value).value, 0x0002);
    EXPECT_EQ(m().dos.ioctl_output_status(f.value).value, 0xFF);
    dos_test::close_files(m());
}

}  // namespace
}  // namespace vrx::machine
