// Pipe ports: a job reaches the command, its end reaches the command, and a
// command that is gone fails the byte without taking the program with it.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/harness/test_waits.h"

#include "platform/bios/pipe_target.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;
namespace ps = printer_status;
namespace ss = serial_status;

using test::eventually;

// Runs pipe ports against real shell commands and judges them by the returned status and by files
// in a scratch directory. The command from keeper copies its input to one file and, once that
// input ends, adds a line to a second; ends counts those lines, so a test knows how many jobs have
// finished. The command runs in its own process, so tests wait for the end marker before they
// compare the contents.
class PipeTarget : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() /
                   ("vrx-pipe-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::create_directories(dir);
        // A SIGPIPE that escaped the port would end this process.
        std::signal(SIGPIPE, SIG_DFL);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A command that keeps what it is given and marks the end of its input.
    std::string keeper(const std::string& name) {
        // cat returns only at end of input, so the end line is written after the whole job is in
        // the first file. Appending lets later jobs add to both files.
        return "cat >> '" + (dir / name).string() + "'; echo end >> '" + (dir / (name + ".ends")).string() + "'";
    }
    // A missing file reads as empty text, so the count is 0 until the first job ends.
    int ends(const std::string& name) {
        std::string text = contents(dir / (name + ".ends"));
        return int(std::count(text.begin(), text.end(), '\n'));
    }
};

TEST_F(PipeTarget, PrinterJobReachesTheCommandAndInitEndsIt) {
    std::string error;
    auto printer = make_printer_target("pipe:" + keeper("lpt"), error);
    ASSERT_NE(printer, nullptr) << error;
    EXPECT_EQ(printer->status(), ps::ready) << "ready before the command has started";
    for (char c : std::string("page 1\f")) ASSERT_EQ(printer->write(uint8_t(c)), ps::ready);
    EXPECT_EQ(ends("lpt"), 0) << "the job stays open between bytes";

    printer->init();
    ASSERT_TRUE(eventually([&] { return ends("lpt") == 1; })) << "the command saw the end of its input";
    EXPECT_EQ(contents(dir / "lpt"), "page 1\f");

    for (char c : std::string("page 2")) ASSERT_EQ(printer->write(uint8_t(c)), ps::ready);
    printer.reset();  // the port going away ends the job too
    ASSERT_TRUE(eventually([&] { return ends("lpt") == 2; }));
    EXPECT_EQ(contents(dir / "lpt"), "page 1\fpage 2");
}

// A job's bytes fit in the pipe whatever the command does with them, so
// the job's end (the program initialising the port) is where a lost job
// shows: busy while the command runs, then an I/O error until the port is
// initialised again. A command that took the job leaves the printer ready.
TEST_F(PipeTarget, AJobTheCommandLosesIsAnErrorOnceItHasEnded) {
    struct Case {
        std::string command;
        bool lost;
        bool slow;  // still running when the job ends
    };
    const Case cases[] = {
        {"sleep 0.2; exit 1", true, true},             // never reads, fails
        {"sleep 0.2", true, true},                     // never reads: the job is still in the pipe
        {"cat >/dev/null; exit 3", true, false},       // reads it all, fails
        {"sleep 0.2; " + keeper("lpt"), false, true},  // takes a moment, then takes it all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string error;
        auto printer = make_pipe_printer(c.command, error);
        ASSERT_NE(printer, nullptr) << error;
        for (char ch : std::string("page\f")) ASSERT_EQ(printer->write(uint8_t(ch)), ps::ready);
        const uint8_t at_end = printer->init();
        if (c.slow) {
            EXPECT_EQ(at_end, ps::selected) << "busy while the command is at the job";
        }
        uint8_t status = 0;
        ASSERT_TRUE(eventually([&] {
            status = printer->status();
            return status != ps::selected;
        }));
        EXPECT_EQ(status, c.lost ? ps::selected | ps::io_error : ps::ready);
        EXPECT_EQ(printer->status(), status) << "the outcome stays until the port is initialised";
        EXPECT_EQ(printer->init(), ps::ready) << "initialising the port starts over";
    }
    EXPECT_EQ(contents(dir / "lpt"), "page\f");
}

// The same on a serial port: clear-to-send is down while the command is at
// the job the port's init ended, and the line drops data-set-ready too
// once the command has lost it, until the port is initialised again.
TEST_F(PipeTarget, ASerialJobTheCommandLosesDropsTheLineOnceItHasEnded) {
    constexpr uint16_t connected = ss::clear_to_send | ss::data_set_ready | ss::carrier_detect;
    struct Case {
        std::string command;
        bool lost;
    };
    const Case cases[] = {{"sleep 0.2; exit 1", true}, {"sleep 0.2; " + keeper("com"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string error;
        auto serial = make_pipe_serial(c.command, error);
        ASSERT_NE(serial, nullptr) << error;
        for (char ch : std::string("page\f")) ASSERT_EQ(serial->send(uint8_t(ch)) & ss::time_out, 0);
        EXPECT_EQ(serial->init(0xE3) & connected, ss::data_set_ready | ss::carrier_detect) << "busy with the job";
        uint16_t status = 0;
        ASSERT_TRUE(eventually([&] {
            status = serial->status();
            return (status & connected) != (ss::data_set_ready | ss::carrier_detect);
        }));
        EXPECT_EQ(status & connected, c.lost ? 0 : connected);
        EXPECT_EQ(serial->init(0xE3) & connected, connected) << "initialising the port starts over";
    }
    EXPECT_EQ(contents(dir / "com"), "page\f");
}

TEST_F(PipeTarget, PauseEndsTheJob) {
    std::string error;
    // Nothing here calls init or destroys the port before the check, so only the 100 ms gap can
    // end the job.
    auto printer = make_pipe_printer(keeper("lpt"), PipeTiming{.job_gap_ms = 100}, error);
    ASSERT_NE(printer, nullptr) << error;
    for (char c : std::string("abc")) ASSERT_EQ(printer->write(uint8_t(c)), ps::ready);
    ASSERT_TRUE(eventually([&] { return ends("lpt") == 1; })) << "the pause closed the pipe";
    EXPECT_EQ(contents(dir / "lpt"), "abc");
}

TEST_F(PipeTarget, CommandThatExitsAtOnceFailsTheWrite) {
    for (const char* command : {"exit 3", "no-such-command-here"}) {
        SCOPED_TRACE(command);
        std::string error;
        // A hold of 60 s outlasts the checks below, so only init can make the port ready again.
        auto printer = make_pipe_printer(command, PipeTiming{.broken_hold_ms = 60000}, error);
        ASSERT_NE(printer, nullptr) << error;
        uint8_t status = ps::ready;
        // Bytes may still be accepted before the shell exits, so the write is repeated until one
        // fails. The mask 0x29 is time_out 0x01, io_error 0x08 and out_of_paper 0x20; the exact
        // status, 0x18, is checked afterwards.
        ASSERT_TRUE(eventually([&] {
            status = printer->write('x');
            return (status & 0x29) != 0;
        })) << "the byte that meets the closed pipe fails";
        EXPECT_EQ(status, ps::selected | ps::io_error);
        EXPECT_NE(printer->status() & ps::io_error, 0) << "the port stays not ready, so the user is asked";
        EXPECT_NE(printer->write('y') & ps::io_error, 0) << "no new command during the hold";
        EXPECT_EQ(printer->init(), ps::ready) << "initialising the port starts over";
    }
}

TEST_F(PipeTarget, BrokenPortRecoversAfterTheHold) {
    std::string error;
    const fs::path flag = dir / "working";
    // The command fails until the flag exists, then keeps its input.
    const std::string command = "test -e '" + flag.string() + "' || exit 1; " + keeper("lpt");
    auto printer = make_pipe_printer(command, PipeTiming{.broken_hold_ms = 100}, error);
    ASSERT_NE(printer, nullptr) << error;
    ASSERT_TRUE(eventually([&] { return (printer->write('-') & ps::io_error) != 0; }));
    ASSERT_NE(printer->status() & ps::io_error, 0);

    // The flag must appear only after the break has been seen, or the first command would already
    // succeed.
    std::ofstream(flag).put('1');
    // The port becomes ready by time alone, without init.
    ASSERT_TRUE(eventually([&] { return printer->status() == ps::ready; }));
    for (char c : std::string("ok")) ASSERT_EQ(printer->write(uint8_t(c)), ps::ready);
    printer->init();
    ASSERT_TRUE(eventually([&] { return ends("lpt") == 1; }));
    // Exactly "ok" also shows that no '-' from the failed attempts is sent again.
    EXPECT_EQ(contents(dir / "lpt"), "ok") << "the restarted command gets the bytes after the hold";
}

TEST_F(PipeTarget, CommandThatDoesNotReadTimesOut) {
    std::string error;
    auto printer = make_pipe_printer("sleep 3", PipeTiming{.write_bound_ms = 20}, error);
    ASSERT_NE(printer, nullptr) << error;
    uint8_t status = ps::ready;
    // sleep never reads its input, so the bytes pile up in the pipe until a write waits out its 20
    // ms. The limit of 1048576 bytes stops the loop if no write ever fails.
    for (int i = 0; i < 1 << 20 && status == ps::ready; ++i) status = printer->write('x');
    EXPECT_EQ(status, ps::selected | ps::time_out) << "once the pipe is full";
    EXPECT_EQ(printer->status(), ps::ready) << "a slow command is not a broken one";
}

TEST_F(PipeTarget, SerialPipeSendsAndDropsClearToSendWhenBroken) {
    std::string error;
    auto serial = make_serial_target("pipe:" + keeper("com"), error);
    ASSERT_NE(serial, nullptr) << error;
    uint16_t status = serial->init(0xE3);
    // 0x9E00 joins time_out 0x8000, break_detect 0x1000, framing_error 0x0800, parity_error 0x0400
    // and overrun 0x0200; the data ready and transmitter bits are left free.
    EXPECT_EQ(status & 0x9E00, 0);
    EXPECT_NE(status & ss::clear_to_send, 0);
    for (char c : std::string("AT")) ASSERT_EQ(serial->send(uint8_t(c)) & ss::time_out, 0);
    EXPECT_NE(serial->receive() & ss::time_out, 0) << "nothing comes back from a command";
    // A second init ends the job, as it does on the printer.
    serial->init(0xE3);
    ASSERT_TRUE(eventually([&] { return ends("com") == 1; }));
    EXPECT_EQ(contents(dir / "com"), "AT");

    auto dead = make_serial_target("pipe:exit 0", error);
    ASSERT_NE(dead, nullptr) << error;
    ASSERT_TRUE(eventually([&] { return (dead->send('x') & ss::time_out) != 0; }));
    EXPECT_EQ(dead->status() & ss::clear_to_send, 0);
}

}  // namespace
}  // namespace vrx::machine
