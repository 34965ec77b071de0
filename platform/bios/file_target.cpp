// Ports backed by a host file: every byte is appended as it is sent, so the
// file is complete whenever the program stops. A file is always ready; a
// failed host write (a full disk) is the device's I/O error or time-out.
#include "platform/bios/file_target.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vrx::machine {

namespace {

class AppendFile {
public:
    explicit AppendFile(int fd) : fd_(fd) {}
    ~AppendFile() { ::close(fd_); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool put(uint8_t byte) {
        for (;;) {
            ssize_t n = ::write(fd_, &byte, 1);
            if (n == 1) return true;
            if (n < 0 && errno == EINTR) continue;
            return false;
        }
    }

private:
    int fd_;
};

std::unique_ptr<AppendFile> open_append(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "file: needs a host path";
        return nullptr;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot open " + path + " for appending: " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<AppendFile>(fd);
}

class FilePrinter final : public PrinterTarget {
public:
    explicit FilePrinter(std::unique_ptr<AppendFile> file) : file_(std::move(file)) {}
    uint8_t init() override { return printer_status::ready; }
    uint8_t status() override { return printer_status::ready; }
    uint8_t write(uint8_t byte) override {
        return file_->put(byte) ? printer_status::ready : printer_status::selected | printer_status::io_error;
    }

private:
    std::unique_ptr<AppendFile> file_;
};

class FileSerial final : public SerialTarget {
public:
    explicit FileSerial(std::unique_ptr<AppendFile> file) : file_(std::move(file)) {}
    uint16_t init(uint8_t) override { return status(); }
    uint16_t status() override {
        return line_ready | serial_status::clear_to_send | serial_status::data_set_ready |
               serial_status::carrier_detect;
    }
    uint16_t send(uint8_t byte) override {
        return file_->put(byte) ? line_ready : line_ready | serial_status::time_out;
    }
    // A file never answers: a read waits until it times out.
    uint16_t receive() override { return line_ready | serial_status::time_out; }

private:
    static constexpr uint16_t line_ready = serial_status::holding_empty | serial_status::shift_empty;
    std::unique_ptr<AppendFile> file_;
};

}  // namespace

std::unique_ptr<PrinterTarget> make_file_printer(const std::string& path, std::string& error) {
    auto file = open_append(path, error);
    return file ? std::make_unique<FilePrinter>(std::move(file)) : nullptr;
}

std::unique_ptr<SerialTarget> make_file_serial(const std::string& path, std::string& error) {
    auto file = open_append(path, error);
    return file ? std::make_unique<FileSerial>(std::move(file)) : nullptr;
}

}  // namespace vrx::machine
