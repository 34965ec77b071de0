// Ports on a host terminal device: the BIOS serial parameter byte becomes
// the device's termios, the modem and line status come from the device.
//
// The device is opened non-blocking and in raw mode, with CLOCAL so that a
// missing carrier never stops the program; the output channel waits for
// clear-to-send itself. A device without modem lines (a pseudo-terminal, a
// USB adapter that has none) answers as a three-wire cable is wired on a
// PC: clear to send, data set ready and carrier always raised.
#include "platform/bios/tty_target.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/bios/bounded_write.h"

namespace vrx::machine {

namespace {

using Clock = std::chrono::steady_clock;

// Baud codes 0-7 of the parameter byte.
struct BaudCode {
    int baud;
    speed_t speed;
};
constexpr BaudCode baud_codes[8] = {
    {110, B110}, {150, B150}, {300, B300}, {600, B600}, {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600},
};

int left_ms(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

class TtyLine {
public:
    TtyLine(int fd, TtyTiming timing) : fd_(fd), timing_(timing) {}
    ~TtyLine() { ::close(fd_); }
    TtyLine(const TtyLine&) = delete;
    TtyLine& operator=(const TtyLine&) = delete;

    bool apply(const SerialLine& line) {
        termios t{};
        if (::tcgetattr(fd_, &t) != 0) return false;
        set_serial_line(t, line);
        return ::tcsetattr(fd_, TCSANOW, &t) == 0;
    }

    // Full for too long, or the line hung up: not sent.
    bool put(uint8_t byte) { return write_bounded(fd_, byte, timing_.write_bound_ms) == BytePut::sent; }

    std::optional<uint8_t> get() {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timing_.receive_bound_ms);
        for (;;) {
            uint8_t byte = 0;
            ssize_t n = ::read(fd_, &byte, 1);
            if (n == 1) return byte;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left_ms(deadline) > 0) {
                pollfd p{fd_, POLLIN, 0};
                ::poll(&p, 1, left_ms(deadline));
                continue;
            }
            return std::nullopt;
        }
    }

    // Line status (high byte): the transmitter is empty once the host has
    // sent everything; data is ready while input waits.
    uint16_t line_status() const {
        int waiting = 0, unsent = 0;
        uint16_t line = serial_status::holding_empty;
        if (::ioctl(fd_, TIOCOUTQ, &unsent) != 0 || unsent == 0) line |= serial_status::shift_empty;
        if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) line |= serial_status::data_ready;
        return line;
    }

    // Modem status (low byte) from the device's modem lines.
    uint16_t modem_status() const {
        int bits = 0;
        if (::ioctl(fd_, TIOCMGET, &bits) != 0)
            return serial_status::clear_to_send | serial_status::data_set_ready | serial_status::carrier_detect;
        uint16_t modem = 0;
        if (bits & TIOCM_CTS) modem |= serial_status::clear_to_send;
        if (bits & TIOCM_DSR) modem |= serial_status::data_set_ready;
        if (bits & TIOCM_RNG) modem |= 0x0040;  // ring indicator
        if (bits & TIOCM_CAR) modem |= serial_status::carrier_detect;
        return modem;
    }

private:
    int fd_;
    TtyTiming timing_;
};

std::unique_ptr<TtyLine> open_line(const std::string& device, const TtyTiming& timing, std::string& error) {
    if (device.empty()) {
        error = "tty: needs a device, as in tty:/dev/ttyS0";
        return nullptr;
    }
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + device + ": " + std::strerror(errno);
        return nullptr;
    }
    termios t{};
    if (!::isatty(fd) || ::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        error = device + " is not a terminal device";
        return nullptr;
    }
    ::cfmakeraw(&t);
    t.c_cflag |= CREAD | CLOCAL;
    ::tcsetattr(fd, TCSANOW, &t);
    return std::make_unique<TtyLine>(fd, timing);
}

// A serial printer is ready while it raises clear-to-send (its busy line
// is wired to it); a byte it does not take in time is a time-out.
class TtyPrinter final : public PrinterTarget {
public:
    explicit TtyPrinter(std::unique_ptr<TtyLine> line) : line_(std::move(line)) {}
    uint8_t init() override { return status(); }
    uint8_t status() override {
        return line_->modem_status() & serial_status::clear_to_send ? printer_status::ready
                                                                    : printer_status::time_out;
    }
    uint8_t write(uint8_t byte) override {
        return line_->put(byte) ? printer_status::ready : printer_status::selected | printer_status::time_out;
    }

private:
    std::unique_ptr<TtyLine> line_;
};

class TtySerial final : public SerialTarget {
public:
    explicit TtySerial(std::unique_ptr<TtyLine> line) : line_(std::move(line)) {}
    uint16_t init(uint8_t parameters) override {
        if (!line_->apply(decode_serial_parameters(parameters))) return line_->line_status() | serial_status::time_out;
        return status();
    }
    uint16_t status() override { return line_->line_status() | line_->modem_status(); }
    uint16_t send(uint8_t byte) override {
        bool sent = line_->put(byte);
        return uint16_t(line_->line_status() | (sent ? 0 : serial_status::time_out));
    }
    uint16_t receive() override {
        std::optional<uint8_t> byte = line_->get();
        if (!byte) return line_->line_status() | serial_status::time_out;
        return uint16_t((line_->line_status() & ~serial_status::data_ready) | *byte);
    }

private:
    std::unique_ptr<TtyLine> line_;
};

}  // namespace

SerialLine decode_serial_parameters(uint8_t parameters) {
    SerialLine line;
    const BaudCode& code = baud_codes[parameters >> 5];
    line.baud = code.baud;
    line.speed = code.speed;
    switch ((parameters >> 3) & 3) {
        case 1: line.parity = SerialLine::Parity::odd; break;
        case 3: line.parity = SerialLine::Parity::even; break;
        default: line.parity = SerialLine::Parity::none; break;
    }
    line.stop_bits = parameters & 0x04 ? 2 : 1;
    line.data_bits = 5 + (parameters & 3);
    return line;
}

void set_serial_line(termios& t, const SerialLine& line) {
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB);
    constexpr tcflag_t sizes[4] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= sizes[line.data_bits - 5] | CREAD | CLOCAL;
    if (line.parity != SerialLine::Parity::none) t.c_cflag |= PARENB;
    if (line.parity == SerialLine::Parity::odd) t.c_cflag |= PARODD;
    if (line.stop_bits == 2) t.c_cflag |= CSTOPB;
    ::cfsetispeed(&t, line.speed);
    ::cfsetospeed(&t, line.speed);
}

std::unique_ptr<PrinterTarget> make_tty_printer(const std::string& device, const TtyTiming& timing,
                                                std::string& error) {
    auto line = open_line(device, timing, error);
    return line ? std::make_unique<TtyPrinter>(std::move(line)) : nullptr;
}

std::unique_ptr<SerialTarget> make_tty_serial(const std::string& device, const TtyTiming& timing,
                                              std::string& error) {
    auto line = open_line(device, timing, error);
    return line ? std::make_unique<TtySerial>(std::move(line)) : nullptr;
}

std::unique_ptr<PrinterTarget> make_tty_printer(const std::string& device, std::string& error) {
    return make_tty_printer(device, TtyTiming{}, error);
}

std::unique_ptr<SerialTarget> make_tty_serial(const std::string& device, std::string& error) {
    return make_tty_serial(device, TtyTiming{}, error);
}

}  // namespace vrx::machine
