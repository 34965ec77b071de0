// Ports backed by a pipe into a host command (such as a print spooler).
//
// A job is the bytes between two pauses: the command is started on the
// first byte, kept for the bytes that follow, and its pipe closed when the
// program initialises the port again, when nothing has been sent for the
// job gap, or when the port goes away; only then does a spooler see the
// end of its input and print.
//
// A job's bytes fit in the pipe whether or not the command takes them, so
// only the command's end tells whether the job went anywhere. A job the
// program ends by initialising the port is watched to its command's end:
// the printer is busy until then, and reports an I/O error when the
// command failed (a status other than 0, or a signal) or left bytes of the
// job unread in the pipe, until the program initialises the port again.
//
// A command that cannot run (it ends within
// the start grace), or one that has exited or stopped reading, fails the
// byte at once and keeps the port not ready for the short hold time; the
// next byte after the hold starts the command again. So a command that
// never works fails every write quickly, and the output channel's three
// failed writes bring the question within a second instead of pouring
// bytes into commands that die.
//
// Each byte goes into the pipe with the ports' bounded write
// (bounded_write.h), so a reader that has gone never takes the program
// with it.
#include "platform/bios/pipe_target.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/ioctl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/bios/bounded_write.h"

extern char** environ;

namespace vrx::machine {

namespace {

using Clock = std::chrono::steady_clock;

// Starts /bin/sh -c command reading the returned pipe end; -1 when it
// cannot. reader is this side's copy of the command's end of the pipe.
int spawn_command(const std::string& command, pid_t& pid, int& reader) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, pipe_signal;
    sigemptyset(&none);
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string shell = "sh", dash_c = "-c", text = command;
    char* argv[] = {shell.data(), dash_c.data(), text.data(), nullptr};
    int failed = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    reader = fds[0];
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    return fds[1];
}

// The command of the job the program ended last, until its end is known.
struct EndingJob {
    pid_t pid = -1;   // -1: none is watched
    int pidfd = -1;   // readable once the command has ended
    int reader = -1;  // the pipe's read end: what it still holds was never read
};

// Whether a command that has ended took its whole job: it ended with status
// 0 and left nothing in the pipe.
bool took_the_job(const EndingJob& job) {
    int unread = 0;
    if (::ioctl(job.reader, FIONREAD, &unread) != 0) unread = 0;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(job.pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    // A status collected elsewhere (children ignored) is not held against it.
    const bool exited_well = r != job.pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return exited_well && unread == 0;
}

// How the job ended last stands: taken, its command still at it, or lost.
enum class JobEnd { done, finishing, failed };

// The command and its current job. Invariant: fd_ >= 0 exactly while a job
// is open (job_pidfd_ and job_reader_ with it, when the kernel gives
// process handles); every command started is in children_ until it has
// been reaped, except the one ending_ watches, which is collected there.
class PipeJob {
public:
    PipeJob(std::string command, PipeTiming timing) : command_(std::move(command)), timing_(timing) {}

    ~PipeJob() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            close_job();
            forget_ending();
        }
        wake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
    }

    BytePut put(uint8_t byte) {
        std::lock_guard lock(mutex_);
        if (held()) return BytePut::broken;
        if (fd_ >= 0 && ended_within(0)) {
            break_job();
            return BytePut::broken;
        }
        if (fd_ < 0 && !open_job()) return BytePut::broken;
        last_byte_ = Clock::now();
        wake_.notify_all();
        BytePut result = write_bounded(fd_, byte, timing_.write_bound_ms);
        if (result == BytePut::broken) break_job();
        return result;
    }

    bool ready() {
        std::lock_guard lock(mutex_);
        return !held();
    }

    // The program starts over: the open job ends and a break, or the
    // failure of a job ended before, is forgotten. With watch, the job's
    // command is watched to its end (outcome).
    void end_job(bool watch) {
        std::lock_guard lock(mutex_);
        forget_ending();
        failed_ = false;
        broken_ = false;
        if (watch && fd_ >= 0 && job_pidfd_ >= 0) {
            ending_ = EndingJob{job_pid_, job_pidfd_, job_reader_};
            std::erase(children_, job_pid_);
            job_pidfd_ = job_reader_ = -1;
        }
        close_job();
    }

    // How the job ended last by end_job(true) stands.
    JobEnd outcome() {
        std::lock_guard lock(mutex_);
        if (ending_.pid >= 0) {
            if (!readable_within(ending_.pidfd, 0)) return JobEnd::finishing;
            failed_ = !took_the_job(ending_);
            ending_.pid = -1;  // collected
            forget_ending();
        }
        return failed_ ? JobEnd::failed : JobEnd::done;
    }

private:
    bool held() {
        if (broken_ && Clock::now() - broken_at_ >= std::chrono::milliseconds(timing_.broken_hold_ms))
            broken_ = false;
        return broken_;
    }

    bool open_job() {
        reap();
        pid_t pid = 0;
        fd_ = spawn_command(command_, pid, job_reader_);
        if (fd_ < 0) {
            break_job();
            return false;
        }
        children_.push_back(pid);
        job_pid_ = pid;
        job_pidfd_ = int(::syscall(SYS_pidfd_open, pid, 0));
        if (job_pidfd_ < 0) {
            // Without a process handle only a write's broken pipe tells that
            // the command has gone, and the read end kept here would hide it.
            ::close(job_reader_);
            job_reader_ = -1;
        }
        if (ended_within(timing_.start_grace_ms)) {
            break_job();
            return false;
        }
        if (!watcher_.joinable()) watcher_ = std::thread([this] { watch(); });
        return true;
    }

    // Whether the job's command has finished (nobody reads the pipe any
    // more), waiting up to ms for it.
    bool ended_within(int ms) {
        if (job_pidfd_ < 0) return false;  // a kernel without process handles: EPIPE tells
        return readable_within(job_pidfd_, ms);
    }

    static bool readable_within(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        int n;
        while ((n = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
        }
        return n > 0;
    }

    void break_job() {
        close_job();
        broken_ = true;
        broken_at_ = Clock::now();
    }

    void close_job() {
        for (int* fd : {&fd_, &job_pidfd_, &job_reader_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        reap();
    }

    // The watched command no longer matters; one not yet collected is
    // reaped with the others.
    void forget_ending() {
        if (ending_.pid >= 0) children_.push_back(ending_.pid);
        for (int fd : {ending_.pidfd, ending_.reader})
            if (fd >= 0) ::close(fd);
        ending_ = EndingJob{};
        reap();
    }

    // Collects the commands that have finished; the others are looked at
    // again later (a spooler may still be reading its last job).
    void reap() {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            return r == pid || (r < 0 && errno == ECHILD);
        });
    }

    // Ends a job once nothing has been sent for the job gap.
    void watch() {
        std::unique_lock lock(mutex_);
        const auto gap = std::chrono::milliseconds(timing_.job_gap_ms);
        while (!stopping_) {
            if (fd_ < 0) {
                wake_.wait(lock);
            } else if (Clock::now() - last_byte_ >= gap) {
                close_job();
            } else {
                wake_.wait_until(lock, last_byte_ + gap);
            }
        }
    }

    const std::string command_;
    const PipeTiming timing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread watcher_;
    int fd_ = -1;
    pid_t job_pid_ = -1;
    int job_pidfd_ = -1;   // the open job's command, readable once it has ended
    int job_reader_ = -1;  // the open job's pipe, its read end
    EndingJob ending_;
    bool failed_ = false;  // the job ended last was lost
    std::vector<pid_t> children_;
    Clock::time_point last_byte_{};
    Clock::time_point broken_at_{};
    bool broken_ = false;
    bool stopping_ = false;
};

// A job the program ended keeps the printer busy (selected, not "not
// busy") while its command runs, and an I/O error tells that it was lost.
class PipePrinter final : public PrinterTarget {
public:
    PipePrinter(const std::string& command, const PipeTiming& timing) : job_(command, timing) {}
    uint8_t init() override {
        job_.end_job(true);
        return status();
    }
    uint8_t status() override {
        if (!job_.ready()) return broken;
        switch (job_.outcome()) {
            case JobEnd::finishing: return printer_status::selected;
            case JobEnd::failed: return broken;
            case JobEnd::done: break;
        }
        return printer_status::ready;
    }
    uint8_t write(uint8_t byte) override {
        switch (job_.put(byte)) {
            case BytePut::sent: return printer_status::ready;
            case BytePut::timed_out: return printer_status::selected | printer_status::time_out;
            case BytePut::broken: break;
        }
        return broken;
    }

private:
    static constexpr uint8_t broken = printer_status::selected | printer_status::io_error;
    PipeJob job_;
};

// A pipe has no modem: while it works the line looks connected (clear to
// send, data set ready, carrier); a broken one drops them. A job the
// program ended (initialising the port) keeps clear-to-send down while its
// command runs, as a busy printer does, and drops them all when it was
// lost, until the port is initialised again. Nothing ever comes back from
// the command.
class PipeSerial final : public SerialTarget {
public:
    PipeSerial(const std::string& command, const PipeTiming& timing) : job_(command, timing) {}
    uint16_t init(uint8_t) override {
        job_.end_job(true);
        return status();
    }
    uint16_t status() override {
        if (!job_.ready()) return line_ready;
        switch (job_.outcome()) {
            case JobEnd::finishing: return line_ready | serial_status::data_set_ready | serial_status::carrier_detect;
            case JobEnd::failed: return line_ready;
            case JobEnd::done: break;
        }
        return line_ready | serial_status::clear_to_send | serial_status::data_set_ready |
               serial_status::carrier_detect;
    }
    uint16_t send(uint8_t byte) override {
        return job_.put(byte) == BytePut::sent ? line_ready : line_ready | serial_status::time_out;
    }
    uint16_t receive() override { return line_ready | serial_status::time_out; }

private:
    static constexpr uint16_t line_ready = serial_status::holding_empty | serial_status::shift_empty;
    PipeJob job_;
};

bool check_command(const std::string& command, std::string& error) {
    if (command.find_first_not_of(" \t") != std::string::npos) return true;
    error = "pipe: needs a command, as in pipe:lp";
    return false;
}

}  // namespace

std::unique_ptr<PrinterTarget> make_pipe_printer(const std::string& command, const PipeTiming& timing,
                                                 std::string& error) {
    return check_command(command, error) ? std::make_unique<PipePrinter>(command, timing) : nullptr;
}

std::unique_ptr<SerialTarget> make_pipe_serial(const std::string& command, const PipeTiming& timing,
                                               std::string& error) {
    return check_command(command, error) ? std::make_unique<PipeSerial>(command, timing) : nullptr;
}

std::unique_ptr<PrinterTarget> make_pipe_printer(const std::string& command, std::string& error) {
    return make_pipe_printer(command, PipeTiming{}, error);
}

std::unique_ptr<SerialTarget> make_pipe_serial(const std::string& command, std::string& error) {
    return make_pipe_serial(command, PipeTiming{}, error);
}

}  // namespace vrx::machine
