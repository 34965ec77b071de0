// The BIOS printer and serial services over simulated and file targets.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"

namespace vrx::machine {
namespace {

namespace ps = printer_status;
namespace ss = serial_status;

// Checks the printer and serial calls at two levels: through the BIOS of a headless machine, and
// directly on the targets that a setting text produces. The first group attaches simulated targets
// that share one device record, changes that record to steer the answers, then reads back what the
// device took. It also checks the port addresses and counts that attaching leaves in the data
// area. The second group makes targets from texts and compares files in a scratch directory with
// the bytes sent.
class BiosPorts : public ::testing::Test {
protected:
    Machine m{Config{}, std::make_unique<HeadlessFrontend>()};
    // The attached targets work on this very object, so a test can change it after attaching and
    // the next BIOS call sees the change.
    SimulatedDevice device;
};

TEST_F(BiosPorts, AbsentPortsAnswerTimeOut) {
    // Ports 0 and 2 exist but have nothing attached, 3 is past the three printer ports yet is a
    // serial port, and 200 is past both arrays. A null slot and an index out of range give the
    // same answer.
    for (uint8_t port : {0, 2, 3, 200}) {
        SCOPED_TRACE(int(port));
        EXPECT_EQ(m.bios.printer_status(port), ps::time_out | ps::io_error);
        EXPECT_EQ(m.bios.printer_write(port, 'x'), ps::time_out | ps::io_error);
        EXPECT_EQ(m.bios.printer_init(port), ps::time_out | ps::io_error);
        EXPECT_EQ(m.bios.serial_status(port), ss::time_out);
        EXPECT_EQ(m.bios.serial_send(port, 'x'), ss::time_out);
        EXPECT_EQ(m.bios.serial_receive(port) & ss::time_out, ss::time_out);
    }
}

// A program waiting for an absent printer asks its status and reads the
// clock, over and over; the machine sleeps half a second at each read, so
// a second of the wait wakes the process two or three times, not once a
// tick (18 times).
TEST_F(BiosPorts, AWaitForAnAbsentPrinterSleepsHalfASecondAtATime) {
    const uint32_t start = m.bios.tick_count();
    int reads = 0;
    // The first pass may sleep only to the next tick, as no printer has been asked after yet. The
    // status call in the body then turns on the long sleep, about 9 ticks at 18.2 a second, so the
    // count goes roughly 1, 10, 19 and the loop ends after two passes. A status call notes no
    // progress, so the next read still counts as a poll.
    while (m.bios.tick_count() - start < 18) {
        ASSERT_NE(m.bios.printer_status(0) & ps::time_out, 0);
        ++reads;
    }
    EXPECT_LE(reads, 4);
}

// The output layer's tests: ready means none of 0x29 set; a failed write
// has one of them.
TEST_F(BiosPorts, SimulatedPrinterStatusBits) {
    m.bios.attach_printer(1, make_simulated_printer(device));
    EXPECT_EQ(m.bios.printer_status(1), ps::ready);
    EXPECT_EQ(m.bios.printer_init(1) & 0x29, 0);
    EXPECT_EQ(m.bios.printer_write(1, 'A'), ps::ready);

    device.ready = false;
    EXPECT_NE(m.bios.printer_status(1) & ps::time_out, 0);
    EXPECT_NE(m.bios.printer_write(1, 'B') & 0x29, 0);

    device.ready = true;
    // The next two writes fail and use up this count, while the status does not show it; a caller
    // learns of the failure only from the write's own result.
    device.failing_writes = 2;
    EXPECT_EQ(m.bios.printer_status(1) & 0x29, 0) << "the status looks ready";
    EXPECT_NE(m.bios.printer_write(1, 'C') & ps::io_error, 0);
    EXPECT_NE(m.bios.printer_write(1, 'C') & ps::io_error, 0);
    EXPECT_EQ(m.bios.printer_write(1, 'C'), ps::ready);
    // Neither the B sent while not ready nor the two failed tries at C leave a byte behind.
    EXPECT_EQ(device.written, "AC");
}

TEST_F(BiosPorts, SimulatedSerialLine) {
    m.bios.attach_serial(0, make_simulated_serial(device));
    uint16_t status = m.bios.serial_init(0, 0xE3);
    EXPECT_EQ(device.parameters, std::vector<uint8_t>{0xE3});
    EXPECT_EQ(status & 0x9E00, 0) << "no line errors";
    EXPECT_NE(status & ss::clear_to_send, 0);
    EXPECT_EQ(m.bios.serial_send(0, 'h') & ss::time_out, 0);

    device.to_receive = "ok";
    EXPECT_NE(m.bios.serial_status(0) & ss::data_ready, 0);
    // Comparing the whole word, not just its low byte, also shows that a good receive sets no
    // status bits.
    EXPECT_EQ(m.bios.serial_receive(0), 'o');
    EXPECT_EQ(m.bios.serial_receive(0), 'k');
    EXPECT_EQ(m.bios.serial_status(0) & ss::data_ready, 0);
    EXPECT_NE(m.bios.serial_receive(0) & ss::time_out, 0);

    device.ready = false;
    EXPECT_EQ(m.bios.serial_status(0) & ss::clear_to_send, 0);
    EXPECT_NE(m.bios.serial_send(0, 'x') & ss::time_out, 0);
    device.ready = true;
    device.failing_writes = 1;
    EXPECT_NE(m.bios.serial_send(0, 'y') & ss::time_out, 0);
    EXPECT_EQ(m.bios.serial_send(0, 'z') & ss::time_out, 0);
    // The x refused while not ready and the y that used up the one failure are both missing.
    EXPECT_EQ(device.written, "hz");
}

TEST_F(BiosPorts, DataAreaListsTheFittedPorts) {
    // Each base address takes two bytes, so LPT2 is at 0x08 + 1 * 2 = 0x0A.
    FarPtr lpt2{0x0A, layout::bios_data_segment}, com1{0x00, layout::bios_data_segment};
    EXPECT_EQ(m.bios.equipment() >> 14, 0);
    m.bios.attach_printer(1, make_simulated_printer(device));
    m.bios.attach_serial(0, make_simulated_serial(device));
    // Port 3 is fitted with 1 and 2 left empty, so the count of 2 below is of fitted ports, not
    // the highest port number. The equipment word is now 0x0021 + 0x4000 + 2 * 0x200 = 0x4421.
    m.bios.attach_serial(3, make_simulated_serial(device));
    EXPECT_EQ(m.bios.equipment() >> 14, 1) << "one printer";
    EXPECT_EQ((m.bios.equipment() >> 9) & 7, 2) << "two serial ports";
    EXPECT_EQ(m.memory.read16(lpt2), 0x278);
    EXPECT_EQ(m.memory.read16(com1), 0x3F8);
    EXPECT_EQ((m.bios.equipment() >> 4) & 3, 2) << "the video bits stay";
    // Attaching null removes the device: its base address goes back to 0 and the printers are
    // counted again.
    m.bios.attach_printer(1, nullptr);
    EXPECT_EQ(m.bios.equipment() >> 14, 0);
    EXPECT_EQ(m.memory.read16(lpt2), 0);
}

class PortTargets : public ::testing::Test {
protected:
    // The test's name is part of the path, so tests of this fixture do not share files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vrx-ports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string contents(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PortTargets, EmptyTextIsAnAbsentPort) {
    // Starting from old text shows that the call empties it. A null target with no error text
    // means an absent port; with text, it means a bad setting.
    std::string error = "stale";
    EXPECT_EQ(make_printer_target("", error), nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(make_serial_target("", error), nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(PortTargets, FileTargetsAppend) {
    std::filesystem::path lpt = dir / "lpt1.txt";
    {
        // The unnamed stream closes at the end of this statement, so the old line is in the file
        // before the target opens it.
        std::ofstream(lpt) << "old\n";
    }
    std::string error;
    auto printer = make_printer_target("file:" + lpt.string(), error);
    ASSERT_NE(printer, nullptr) << error;
    EXPECT_EQ(printer->status() & 0x29, 0);
    for (char c : std::string("page")) EXPECT_EQ(printer->write(uint8_t(c)), ps::ready);
    EXPECT_EQ(contents(lpt), "old\npage") << "each byte is in the file as soon as it is sent";

    auto serial = make_serial_target("file:" + (dir / "com1.txt").string(), error);
    ASSERT_NE(serial, nullptr) << error;
    EXPECT_NE(serial->init(0xE3) & ss::clear_to_send, 0);
    EXPECT_EQ(serial->send('z') & ss::time_out, 0);
    // A file target has no incoming data, so a receive times out.
    EXPECT_NE(serial->receive() & ss::time_out, 0);
    EXPECT_EQ(contents(dir / "com1.txt"), "z");
}

TEST_F(PortTargets, BadTextsAreOneLineErrors) {
    struct Case { std::string setting, error_part; };
    // The prefix must be in lower case, a path must follow it, and a missing parent directory is
    // not created: the error then names the path.
    for (const Case& c : {Case{"lp", "unknown port target \"lp\""}, Case{"FILE:/tmp/x", "unknown port target"},
                          Case{"file:", "needs a host path"},
                          Case{"file:" + (dir / "missing" / "x").string(), (dir / "missing" / "x").string()}}) {
        SCOPED_TRACE(c.setting);
        std::string error;
        EXPECT_EQ(make_printer_target(c.setting, error), nullptr);
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Without this, text left by the printer call could satisfy the serial check.
        error.clear();
        EXPECT_EQ(make_serial_target(c.setting, error), nullptr);
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vrx::machine
