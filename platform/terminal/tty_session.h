// The controlling terminal while the machine shows on it: raw mode, the
// alternate screen, the signals that concern it, and putting everything
// back on every way out.
//
// Signal handlers only record the signal and wake the front-end through a
// self-pipe; the front-end does the work in its poll and wait. The one
// exception is a fatal signal (SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT): its handler writes the prepared leave sequence
// and the saved terminal modes back (write and tcsetattr only, both safe in
// a handler) before the signal takes its course. atexit does the same for
// an exit that skips the front-end's stop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <termios.h>

namespace vrx::machine {

struct TtySignals {
    bool interrupt = false;  // Ctrl-C (SIGINT)
    bool suspend = false;    // Ctrl-Z (SIGTSTP)
    bool resumed = false;    // SIGCONT: the terminal may have been changed meanwhile
    bool resized = false;    // SIGWINCH
};

class TtySession {
public:
    // Opens /dev/tty; one session at a time. Gives null and the reason when
    // there is no terminal.
    static std::unique_ptr<TtySession> open(std::string& error);
    ~TtySession();
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    int fd() const { return fd_; }
    int wake_fd() const;  // readable when a signal has come

    // Raw mode (Ctrl-C and Ctrl-Z stay signals), then `enter` written.
    // `leave` is what stop, a fatal signal or exit writes before the modes
    // are restored.
    void enter(std::string_view enter_sequence);
    void set_leave_sequence(std::string_view leave_sequence);
    // Writes the leave sequence, restores the saved modes and discards
    // input that nobody read.
    void leave();
    bool active() const;

    void write_all(std::string_view bytes);
    // Reads what has arrived, without blocking; false when the terminal is
    // gone.
    bool read_available(std::string& out);
    TtySignals take_signals();
    void size(int& columns, int& rows) const;
    // Ctrl-Z: leaves, stops the process and returns once it continues; the
    // caller enters again and redraws.
    void stop_process();

private:
    explicit TtySession(int fd);
    int fd_;
    termios saved_{};
};

}  // namespace vrx::machine
