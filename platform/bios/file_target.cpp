// Ports backed by a host file: every byte is appended as it is sent, so the
// file is complete whenever the program stops. A failed host write (a full
// disk) is the device's I/O error or time-out.
//
// Nothing is opened before the port is used, and no open waits: a named
// pipe opened for writing would wait for a reader, so it is opened
// non-blocking, which fails at once while there is none. Such a port is
// not ready (the program waits and asks, as for a printer switched off)
// until a reader comes; a reader that stops reading makes each byte a
// time-out after the write bound, and one that goes breaks the byte and
// the port is opened again for the next reader. A regular file is always
// ready and is opened, made if missing, by the first byte.
#include "platform/bios/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/bios/bounded_write.h"

namespace vrx::machine {

namespace {

// The host file of a port. Invariant: fd_ is -1 until an open succeeds,
// and again after a byte found the file broken.
class AppendFile {
public:
    // The path keeps the meaning it had at the start.
    AppendFile(const std::string& path, FileTiming timing) : path_(std::filesystem::absolute(path)), timing_(timing) {}
    ~AppendFile() { close_file(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Whether a byte can go now: a regular file (or one not made yet)
    // always; a named pipe or a device once it opens without waiting.
    bool ready() {
        if (fd_ >= 0) return true;
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
        return open_file();
    }

    BytePut put(uint8_t byte) {
        if (fd_ < 0 && !open_file()) return errno == ENXIO ? BytePut::timed_out : BytePut::broken;
        const BytePut result = write_bounded(fd_, byte, timing_.write_bound_ms);
        if (result == BytePut::broken) close_file();
        return result;
    }

private:
    // ENXIO in errno: a named pipe without a reader.
    bool open_file() {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        return fd_ >= 0;
    }

    void close_file() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    const std::string path_;
    const FileTiming timing_;
    int fd_ = -1;
};

// What can never be opened for appending, told at the start: an empty
// path, a folder, a file or a folder that may not be written, a folder
// that is not there.
bool can_append(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "file: needs a host path";
        return false;
    }
    auto refuse = [&](int code) {
        error = "cannot open " + path + " for appending: " + std::strerror(code);
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
        if (::access(path.c_str(), W_OK) != 0) return refuse(errno);
        return true;
    }
    if (errno != ENOENT) return refuse(errno);
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &st) != 0) return refuse(errno);
    if (!S_ISDIR(st.st_mode)) return refuse(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return refuse(errno);
    return true;
}

class FilePrinter final : public PrinterTarget {
public:
    FilePrinter(const std::string& path, const FileTiming& timing) : file_(path, timing) {}
    uint8_t init() override { return status(); }
    uint8_t status() override { return file_.ready() ? printer_status::ready : printer_status::time_out; }
    uint8_t write(uint8_t byte) override {
        switch (file_.put(byte)) {
            case BytePut::sent: return printer_status::ready;
            case BytePut::timed_out: return printer_status::selected | printer_status::time_out;
            case BytePut::broken: break;
        }
        return printer_status::selected | printer_status::io_error;
    }

private:
    AppendFile file_;
};

// While the file can be written the line looks connected; a named pipe
// without a reader drops clear-to-send, data set ready and carrier.
class FileSerial final : public SerialTarget {
public:
    FileSerial(const std::string& path, const FileTiming& timing) : file_(path, timing) {}
    uint16_t init(uint8_t) override { return status(); }
    uint16_t status() override {
        if (!file_.ready()) return line_ready;
        return line_ready | serial_status::clear_to_send | serial_status::data_set_ready |
               serial_status::carrier_detect;
    }
    uint16_t send(uint8_t byte) override {
        return file_.put(byte) == BytePut::sent ? line_ready : line_ready | serial_status::time_out;
    }
    // A file never answers: a read waits until it times out.
    uint16_t receive() override { return line_ready | serial_status::time_out; }

private:
    static constexpr uint16_t line_ready = serial_status::holding_empty | serial_status::shift_empty;
    AppendFile file_;
};

}  // namespace

std::unique_ptr<PrinterTarget> make_file_printer(const std::string& path, const FileTiming& timing,
                                                 std::string& error) {
    return can_append(path, error) ? std::make_unique<FilePrinter>(path, timing) : nullptr;
}

std::unique_ptr<SerialTarget> make_file_serial(const std::string& path, const FileTiming& timing,
                                               std::string& error) {
    return can_append(path, error) ? std::make_unique<FileSerial>(path, timing) : nullptr;
}

std::unique_ptr<PrinterTarget> make_file_printer(const std::string& path, std::string& error) {
    return make_file_printer(path, FileTiming{}, error);
}

std::unique_ptr<SerialTarget> make_file_serial(const std::string& path, std::string& error) {
    return make_file_serial(path, FileTiming{}, error);
}

}  // namespace vrx::machine
