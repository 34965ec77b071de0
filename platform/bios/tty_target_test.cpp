// Tty ports on a pseudo-terminal pair: the parameter byte's termios, the
// line and modem status, bytes both ways, a full line and a hung-up one.
#include <chrono>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/harness/test_waits.h"

#include "platform/bios/tty_target.h"

namespace vrx::machine {
namespace {

namespace ps = printer_status;
namespace ss = serial_status;

using test::eventually;

// Opens a pseudo-terminal pair for each test and plays the far end of the line through `master`,
// while the port under test opens the slave by its device name. Settings are checked by reading
// the termios back through the fixture's own slave descriptor, since they belong to the terminal
// and not to one descriptor. A test that closes `master` to hang up the line must set it to -1, so
// that TearDown does not close that number a second time.
class TtyTarget : public ::testing::Test {
protected:
    int master = -1, slave = -1;
    std::string device;
    // Short bounds for the tests that expect a time-out. They reach only ports made with
    // make_tty_serial, not those made from a "tty:" target string.
    const TtyTiming quick{.write_bound_ms = 20, .receive_bound_ms = 20};

    void SetUp() override {
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        device = ::ttyname(slave);
    }
    void TearDown() override {
        if (master >= 0) ::close(master);
        ::close(slave);
    }
    std::unique_ptr<SerialTarget> serial() {
        // ASSERT macros work only in functions that return void, so a failure is recorded with
        // EXPECT and the null pointer goes back to the caller, which must assert on it before use.
        std::string error;
        auto target = make_serial_target("tty:" + device, error);
        EXPECT_NE(target, nullptr) << error;
        return target;
    }
    // What the far end of the line received, waiting a little for it.
    // What reached the far end: the bytes may come in several reads, so
    // read until `expected` bytes are there or two seconds pass.
    std::string far_end_read(size_t expected) {
        std::string got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (got.size() < expected && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master, POLLIN, 0};
            // A poll that ends without data goes back to the loop test, so the deadline holds even
            // when nothing arrives. On a shortfall the caller gets the partial text and its
            // comparison shows what is missing.
            if (::poll(&p, 1, 50) != 1) continue;
            char buffer[64];
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, size_t(n));
        }
        return got;
    }
};

TEST_F(TtyTarget, ParameterByteSetsTheLine) {
    struct Case {
        uint8_t parameters;
        speed_t speed;
        tcflag_t parity;  // PARENB and PARODD as set
        bool two_stop_bits;
        tcflag_t size;
    };
    // Together the rows use all eight speed codes, all four parity codes and all four size codes.
    // 0xBD, for example, is 101 11 1 01: 2400 baud, even parity, two stop bits, 6 data bits.
    const Case cases[] = {
        {0xE3, B9600, 0, false, CS8},               // 111 00 0 11
        {0x1A, B110, PARENB, false, CS7},           // 000 11 0 10: even
        {0x2B, B150, PARENB | PARODD, false, CS8},  // 001 01 0 11: odd
        {0x43, B300, 0, false, CS8},                // 010 00 0 11
        {0x62, B600, 0, false, CS7},                // 011 00 0 10
        {0x8F, B1200, PARENB | PARODD, true, CS8},  // 100 01 1 11
        {0xBD, B2400, PARENB, true, CS6},           // 101 11 1 01
        {0xC7, B4800, 0, true, CS8},                // 110 00 1 11
        {0x10, B110, 0, false, CS5},                // 000 10 0 00: parity code 2 is none
    };
    auto target = serial();
    ASSERT_NE(target, nullptr);
    for (const Case& c : cases) {
        // The cast to int makes the stream print a number; a uint8_t would come out as a
        // character.
        SCOPED_TRACE(testing::Message() << "parameters 0x" << std::hex << int(c.parameters));
        termios t{};
        ASSERT_EQ(::tcgetattr(slave, &t), 0);
        // This changes only the copy in memory, so parity and data size can be checked before the
        // pseudo-terminal's driver overrides them.
        set_serial_line(t, decode_serial_parameters(c.parameters));
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ(::cfgetispeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parity);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);

        // The device itself: a pseudo-terminal keeps the speed and the stop
        // bits, while its kernel driver forces 8 data bits without parity.
        EXPECT_EQ(target->init(c.parameters) & 0x9E00, 0);
        ASSERT_EQ(::tcgetattr(slave, &t), 0);
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "raw: bytes pass as they are";
    }
}

TEST_F(TtyTarget, LineWithoutModemLinesLooksConnected) {
    auto target = serial();
    ASSERT_NE(target, nullptr);
    uint16_t status = target->init(0xE3);
    // The status word is checked in halves: modem lines in the low byte, line state in the high
    // byte. Each half must match exactly, so an extra bit fails too.
    EXPECT_EQ(status & 0x00FF, ss::clear_to_send | ss::data_set_ready | ss::carrier_detect);
    EXPECT_EQ(status & 0xFF00, ss::holding_empty | ss::shift_empty) << "nothing to send, nothing received";
}

TEST_F(TtyTarget, BytesBothWaysAndDataReady) {
    std::string error;
    auto target = make_tty_serial(device, quick, error);
    ASSERT_NE(target, nullptr) << error;
    target->init(0xE3);
    for (char c : std::string("ATZ\r")) EXPECT_EQ(target->send(uint8_t(c)) & ss::time_out, 0);
    EXPECT_EQ(far_end_read(4), "ATZ\r");

    EXPECT_NE(target->receive() & ss::time_out, 0) << "nothing has come in";
    ASSERT_EQ(::write(master, "OK", 2), 2);
    // The two bytes written at the far end may take a moment to reach the port, so the status is
    // polled rather than read once.
    ASSERT_TRUE(eventually([&] { return (target->status() & ss::data_ready) != 0; }));
    // The character is in the low byte and the status in the high byte. The exact comparison
    // allows no status bits beyond the two empty ones.
    EXPECT_EQ(target->receive(), 'O' | (ss::holding_empty | ss::shift_empty));
    // The mask keeps the character and the top bit only, so the other status bits do not matter
    // here.
    EXPECT_EQ(target->receive() & 0x80FF, 'K');
    EXPECT_EQ(target->status() & ss::data_ready, 0);
}

TEST_F(TtyTarget, FullLineTimesOut) {
    std::string error;
    auto target = make_tty_serial(device, quick, error);
    ASSERT_NE(target, nullptr) << error;
    target->init(0xE3);
    uint16_t status = 0;
    // With no reader the terminal's buffer fills and a send must give up. The cap of 1,048,576
    // bytes ends the loop if no time-out is ever reported, and the check below then fails.
    for (int i = 0; i < 1 << 20 && !(status & ss::time_out); ++i) status = target->send('x');
    EXPECT_NE(status & ss::time_out, 0) << "the far end never reads";
}

TEST_F(TtyTarget, HungUpLineTimesOut) {
    std::string error;
    auto target = make_tty_serial(device, quick, error);
    ASSERT_NE(target, nullptr) << error;
    target->init(0xE3);
    ::close(master);
    master = -1;
    // Closing the only master descriptor hung up the slave side, so this byte has nowhere to go.
    EXPECT_NE(target->send('x') & ss::time_out, 0);
}

TEST_F(TtyTarget, PrinterOnATty) {
    std::string error;
    auto printer = make_printer_target("tty:" + device, error);
    ASSERT_NE(printer, nullptr) << error;
    EXPECT_EQ(printer->init(), ps::ready);
    for (char c : std::string("LPT\f")) EXPECT_EQ(printer->write(uint8_t(c)), ps::ready);
    EXPECT_EQ(far_end_read(4), "LPT\f");
    ::close(master);
    master = -1;
    EXPECT_NE(printer->write('x') & 0x29, 0) << "a hung-up line fails the byte";
}

}  // namespace
}  // namespace vrx::machine
