// The controlling terminal: modes, signals and restoring them.
#include "platform/terminal/tty_session.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vrx::machine {

namespace {

// State the signal handlers reach: only plain data, set before the handlers
// can run.
volatile sig_atomic_t session_active = 0;
// Set by on_noted and cleared by take_signals. Several signals of one kind between two takes count
// as one.
volatile sig_atomic_t got_interrupt = 0, got_suspend = 0, got_resumed = 0, got_resized = 0;
// -1 means that no session exists; open refuses to start another while this holds a descriptor.
int tty_fd = -1;
int wake_pipe[2] = {-1, -1};
termios saved_modes{};
char leave_bytes[1024];
volatile size_t leave_length = 0;
bool atexit_registered = false;

constexpr std::array<int, 8> fatal_signals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                           SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
constexpr std::array<int, 4> noted_signals{SIGINT, SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction previous_fatal[fatal_signals.size()];
struct sigaction previous_noted[noted_signals.size()];

// Shared by fatal signals and exit. Clearing session_active first makes the restore happen once:
// when on_fatal has run it, a later call returns at the top.
void restore_from_handler() {
    if (!session_active) return;
    session_active = 0;
    size_t done = 0;
    while (done < leave_length) {
        ssize_t n = ::write(tty_fd, leave_bytes + done, leave_length - done);
        // A handler cannot wait for a slow terminal, so a failed write ends the loop and the modes
        // are still put back.
        if (n <= 0) break;
        done += size_t(n);
    }
    tcsetattr(tty_fd, TCSANOW, &saved_modes);
}

void on_fatal(int signal) {
    const int saved_errno = errno;
    restore_from_handler();
    errno = saved_errno;
    // SA_RESETHAND put the default action back: raised again, or (for a
    // fault) met again on return, the signal now does what it would have.
    raise(signal);
}

void on_noted(int signal) {
    const int saved_errno = errno;
    if (signal == SIGINT) got_interrupt = 1;
    if (signal == SIGTSTP) got_suspend = 1;
    if (signal == SIGCONT) got_resumed = 1;
    if (signal == SIGWINCH) got_resized = 1;
    char byte = 1;
    // The pipe does not block. If it is full the byte is lost, but the pipe is then readable
    // anyway and the wake-up still happens.
    if (wake_pipe[1] >= 0) (void)!::write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

void restore_at_exit() { restore_from_handler(); }

void install_handlers() {
    for (size_t i = 0; i < fatal_signals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = on_fatal;
        // SA_NODEFER keeps the signal unblocked inside its own handler, so the raise in on_fatal
        // acts at once.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(fatal_signals[i], &action, &previous_fatal[i]);
    }
    for (size_t i = 0; i < noted_signals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = on_noted;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(noted_signals[i], &action, &previous_noted[i]);
    }
}

void remove_handlers() {
    for (size_t i = 0; i < fatal_signals.size(); ++i) sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
    for (size_t i = 0; i < noted_signals.size(); ++i) sigaction(noted_signals[i], &previous_noted[i], nullptr);
}

}  // namespace

std::unique_ptr<TtySession> TtySession::open(std::string& error) {
    if (tty_fd >= 0) {
        error = "the terminal is already in use by this process";
        return nullptr;
    }
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot open the terminal /dev/tty: ") + std::strerror(errno);
        return nullptr;
    }
    // Both pipe ends are non-blocking: on_noted must never hang on a write, and the drain loop in
    // take_signals ends when the pipe is empty.
    if (!isatty(fd) || pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "cannot use /dev/tty as a terminal";
        ::close(fd);
        return nullptr;
    }
    // Set before install_handlers, so that the handlers find a valid descriptor and pipe.
    tty_fd = fd;
    auto session = std::unique_ptr<TtySession>(new TtySession(fd));
    // An atexit registration cannot be withdrawn, so it is made once per process and serves later
    // sessions as well.
    if (!atexit_registered) {
        std::atexit(restore_at_exit);
        atexit_registered = true;
    }
    install_handlers();
    return session;
}

TtySession::TtySession(int fd) : fd_(fd) {}

// The order matters: leave needs the descriptor open, and the handlers must be gone before the
// pipe closes, or on_noted could write to a closed or reused descriptor.
TtySession::~TtySession() {
    leave();
    remove_handlers();
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
    wake_pipe[0] = wake_pipe[1] = -1;
    ::close(fd_);
    tty_fd = -1;
}

int TtySession::wake_fd() const { return wake_pipe[0]; }

bool TtySession::active() const { return session_active; }

void TtySession::set_leave_sequence(std::string_view leave_sequence) {
    // The handlers read these bytes: take the session out of their reach
    // while they change.
    const sig_atomic_t was = session_active;
    session_active = 0;
    // Only what fits is kept: of 1500 bytes the first 1024 are stored.
    const size_t n = std::min(leave_sequence.size(), sizeof leave_bytes);
    std::memcpy(leave_bytes, leave_sequence.data(), n);
    leave_length = n;
    session_active = was;
}

void TtySession::enter(std::string_view enter_sequence) {
    // A second enter would read the raw modes back as the saved ones, and leave could no longer
    // restore the user's.
    if (session_active) return;
    if (tcgetattr(fd_, &saved_) != 0) return;
    // The handlers cannot reach the object, so they get their own copy before session_active lets
    // them use it.
    saved_modes = saved_;
    termios raw = saved_;
    raw.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
    // Without output processing a line feed no longer returns the cursor to column one; the bytes
    // go out as written.
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;  // Ctrl-C is Ctrl-Break, Ctrl-Z suspends
    raw.c_cflag |= CS8;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;  // Ctrl-\ is a key, not a core dump
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &raw);
    // Set before the enter sequence goes out, so a fatal signal halfway through it still undoes
    // the change.
    session_active = 1;
    write_all(enter_sequence);
}

void TtySession::leave() {
    if (!session_active) return;
    session_active = 0;
    write_all(std::string_view(leave_bytes, leave_length));
    // Waits until the leave sequence has gone out under the raw modes before the saved ones
    // return.
    tcdrain(fd_);
    tcsetattr(fd_, TCSANOW, &saved_);
    tcflush(fd_, TCIFLUSH);  // typed-ahead keys must not reach the shell
}

// A write may take only part: if 4096 of 5000 bytes are accepted, the remaining 904 go round
// again.
void TtySession::write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(size_t(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The terminal is slower than we are: wait until it takes more,
            // giving up after a second without progress.
            pollfd p{fd_, POLLOUT, 0};
            // Only a timeout gives up, dropping the rest. A poll cut short by a signal returns -1
            // and the write is tried again.
            if (::poll(&p, 1, 1000) == 0) return;
        } else {
            return;  // the terminal is gone; nothing to show it on
        }
    }
}

// Appends to out until the terminal has no more, so true may come with nothing added, and bytes
// read before a failure stay in out.
bool TtySession::read_available(std::string& out) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, size_t(n));
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

TtySignals TtySession::take_signals() {
    char drain[64];
    // Drained before the flags are read: a signal arriving after the drain leaves a fresh byte and
    // wakes the front-end again. The other way round, its byte could be swallowed with its flag
    // still unseen.
    while (::read(wake_pipe[0], drain, sizeof drain) > 0) {
    }
    TtySignals s;
    s.interrupt = got_interrupt;
    got_interrupt = 0;
    s.suspend = got_suspend;
    got_suspend = 0;
    s.resumed = got_resumed;
    got_resumed = 0;
    s.resized = got_resized;
    got_resized = 0;
    return s;
}

void TtySession::size(int& columns, int& rows) const {
    winsize ws{};
    // A terminal may answer with a size of zero; that counts as unknown and gives 80 by 25.
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        columns = ws.ws_col;
        rows = ws.ws_row;
    } else {
        columns = 80;
        rows = 25;
    }
}

void TtySession::stop_process() {
    leave();
    // SIGTSTP would only reach on_noted and set a flag; SIGSTOP cannot be caught, so the process
    // really stops here.
    raise(SIGSTOP);
}

}  // namespace vrx::machine
