// The bounded, non-blocking write of one byte that the pipe, file and
// terminal ports share.
#include "platform/bios/bounded_write.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace vrx::machine {

// The write is tried first and waited for only when the descriptor is full, so even a bound of 0
// gets one attempt. Every way out of the loop passes the mask restore at the end.
BytePut write_bounded(int fd, uint8_t byte, int bound_ms) {
    using Clock = std::chrono::steady_clock;
    sigset_t pipe_signal, old_mask, pending;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    sigpending(&pending);
    // A SIGPIPE pending beforehand belongs to someone else. Pending ones merge into one, so it
    // could not be told from ours and is left alone.
    const bool already_pending = sigismember(&pending, SIGPIPE) == 1;

    // Fixed once, so interrupted or repeated attempts do not extend the wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(bound_ms);
    BytePut result = BytePut::broken;
    for (;;) {
        ssize_t n = ::write(fd, &byte, 1);
        if (n == 1) {
            result = BytePut::sent;
            break;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                result = BytePut::timed_out;
                break;
            }
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, int(left.count()));
            // The result of poll is not needed: the next write shows whether there is room, and
            // the deadline check ends the loop.
            continue;
        }
        if (n < 0 && errno == EPIPE && !already_pending) {
            const timespec no_wait{};
            while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
            }
        }
        break;  // EPIPE or another host error (a full disk, a line hung up): broken
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return result;
}

}  // namespace vrx::machine
