// File ports on what is not a plain file: a named pipe whose reader is
// missing, slow or gone never stops the program; a plain file is made by
// the first byte; a path that can never be written is told at the start.
#include "platform/bios/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "tests/harness/test_waits.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;
namespace ps = printer_status;
namespace ss = serial_status;

using Clock = std::chrono::steady_clock;

constexpr uint8_t printer_trouble = ps::time_out | ps::io_error | ps::out_of_paper;

class FileTarget : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("vrx-file-port-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path fifo = dir / "lpt1.fifo";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::signal(SIGPIPE, SIG_DFL);  // one that escaped the port would end this test
    }
    void TearDown() override {
        for (int fd : readers_) ::close(fd);
        fs::remove_all(dir);
    }

    // The port, made within a second. An open that waits for a reader is
    // let go by one, so the test fails instead of hanging.
    std::unique_ptr<PrinterTarget> printer_within_a_second(const FileTiming& timing = {}) {
        std::string error;
        auto made = std::async(std::launch::async, [&] { return make_file_printer(fifo.string(), timing, error); });
        if (made.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            ADD_FAILURE() << "making the port waited for a reader of " << fifo;
            open_reader();
        }
        auto printer = made.get();
        EXPECT_NE(printer, nullptr) << error;
        return printer;
    }

    int open_reader() {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        readers_.push_back(fd);
        return fd;
    }
    void close_reader(int fd) {
        ::close(fd);
        std::erase(readers_, fd);
    }
    static std::string drain(int fd) {
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(n));
        return bytes;
    }

private:
    std::vector<int> readers_;
};

// The program waits for such a printer as for one switched off, and asks;
// a reader that comes meanwhile gets the bytes, and after it has gone the
// next one does.
TEST_F(FileTarget, ANamedPipeWithoutAReaderIsAPrinterNotReady) {
    auto printer = printer_within_a_second();
    ASSERT_NE(printer, nullptr);
    EXPECT_NE(printer->status() & printer_trouble, 0) << "no reader: not ready";
    const Clock::time_point before = Clock::now();
    EXPECT_NE(printer->write('x') & printer_trouble, 0);
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500)) << "the byte waited for a reader";

    int reader = open_reader();
    EXPECT_EQ(printer->status() & printer_trouble, 0) << "a reader has come";
    for (char c : std::string("page 1")) ASSERT_EQ(printer->write(uint8_t(c)), ps::ready);
    EXPECT_EQ(drain(reader), "page 1");

    close_reader(reader);
    EXPECT_NE(printer->write('y') & ps::io_error, 0) << "the reader has gone";
    EXPECT_NE(printer->status() & printer_trouble, 0) << "and none has come since";
    reader = open_reader();
    EXPECT_EQ(printer->status() & printer_trouble, 0);
    for (char c : std::string("page 2")) ASSERT_EQ(printer->write(uint8_t(c)), ps::ready);
    EXPECT_EQ(drain(reader), "page 2");
}

// A reader that takes nothing: once the pipe is full each byte is a
// time-out after the write bound, and the bytes go on once it reads.
TEST_F(FileTarget, AReaderThatDoesNotReadMakesEachByteATimeOut) {
    auto printer = printer_within_a_second(FileTiming{.write_bound_ms = 50});
    ASSERT_NE(printer, nullptr);
    const int reader = open_reader();
    size_t taken = 0;
    uint8_t status = ps::ready;
    while (taken < (4u << 20) && (status = printer->write('z')) == ps::ready) ++taken;
    EXPECT_GE(taken, 4096u) << "a pipe holds a page at least";
    EXPECT_EQ(status, ps::selected | ps::time_out);
    const Clock::time_point before = Clock::now();
    EXPECT_EQ(printer->write('z'), ps::selected | ps::time_out);
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(1000)) << "the write went past its bound";
    EXPECT_EQ(drain(reader).size(), taken);
    EXPECT_EQ(printer->write('!'), ps::ready);
    EXPECT_EQ(drain(reader), "!");
}

TEST_F(FileTarget, ASerialPortOnANamedPipeIsConnectedWhileItHasAReader) {
    std::string error;
    auto made = std::async(std::launch::async, [&] { return make_file_serial(fifo.string(), error); });
    if (made.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
        ADD_FAILURE() << "making the port waited for a reader";
        open_reader();
    }
    auto serial = made.get();
    ASSERT_NE(serial, nullptr) << error;
    EXPECT_EQ(serial->status() & ss::clear_to_send, 0);
    EXPECT_NE(serial->send('x') & ss::time_out, 0);
    const int reader = open_reader();
    EXPECT_NE(serial->init(0xE3) & ss::clear_to_send, 0);
    EXPECT_EQ(serial->send('k') & ss::time_out, 0);
    EXPECT_EQ(drain(reader), "k");
}

// Nothing is made before the port is used: a program that never prints
// leaves no empty file behind.
TEST_F(FileTarget, APlainFileIsMadeByTheFirstByte) {
    const fs::path file = dir / "lpt1.prn";
    std::string error;
    auto printer = make_printer_target("file:" + file.string(), error);
    ASSERT_NE(printer, nullptr) << error;
    EXPECT_EQ(printer->status(), ps::ready);
    EXPECT_EQ(printer->init() & printer_trouble, 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(printer->write('a'), ps::ready);
    EXPECT_EQ(test::read_whole_file(file), "a");
}

// What can never be written is told at the start, for either kind of port.
TEST_F(FileTarget, APathThatCanNeverBeWrittenIsToldAtTheStart) {
    std::ofstream(dir / "plain") << "x";
    fs::create_directories(dir / "locked");
    std::ofstream(dir / "read-only") << "x";
    fs::permissions(dir / "read-only", fs::perms::owner_read);
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        fs::path path;
        std::string reason;
        bool needs_permissions;  // root may write anywhere
    };
    for (const Case& c : {Case{dir, "Is a directory", false}, Case{dir / "missing" / "lpt1", "No such file", false},
                          Case{dir / "plain" / "lpt1", "Not a directory", false},
                          Case{dir / "read-only", "Permission denied", true},
                          Case{dir / "locked" / "lpt1", "Permission denied", true}}) {
        SCOPED_TRACE(c.path);
        if (c.needs_permissions && ::geteuid() == 0) continue;
        const std::string expected = "cannot open " + c.path.string() + " for appending: " + c.reason;
        std::string error;
        EXPECT_EQ(make_printer_target("file:" + c.path.string(), error), nullptr);
        EXPECT_TRUE(error.starts_with(expected)) << error;
        error.clear();
        EXPECT_EQ(make_serial_target("file:" + c.path.string(), error), nullptr);
        EXPECT_TRUE(error.starts_with(expected)) << error;
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace vrx::machine
