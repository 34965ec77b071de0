// Starting a program with pipes for its standard handles and collecting what
// it writes until it ends or its time is up.
#include "tests/utilities/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vrx::test {

namespace {

// Runs a child program over three pipes and gives tests the temporary directories and file readers
// they check its work with. One poll loop feeds the input and drains both outputs together, so
// neither side can block the other on a full pipe; the child is then reaped, or killed at the
// deadline. The file helpers compare names through this upper-casing, whose cast keeps toupper's
// argument non-negative.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       const std::string& input, std::chrono::seconds limit,
                       const std::string& input_once_shown) {
    // The status starts at -1, so the early returns report a program that was not started.
    ProgramRun run;
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) return run;
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        // The child must drop its copy of the input's write end, or it would never see its own
        // input end.
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        // These are added to the inherited environment and replace variables of the same name.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the stream buffers copied from the test
        // process, which would otherwise be written twice.
        _exit(127);
    }
    // If the parent kept the write ends, its reads would never reach end of file.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    // A child that is slow to read then can't hold the parent in write past the deadline.
    fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
    // A child may end with input unread; the write then fails and doesn't kill the test process.
    signal(SIGPIPE, SIG_IGN);
    size_t input_done = 0;
    if (input.empty()) close(in_pipe[1]);
    auto deadline = std::chrono::steady_clock::now() + limit;
    bool out_open = true, err_open = true, in_open = !input.empty();
    while ((out_open || err_open) && std::chrono::steady_clock::now() < deadline) {
        std::vector<pollfd> fds;
        if (out_open) fds.push_back({out_pipe[0], POLLIN, 0});
        if (err_open) fds.push_back({err_pipe[0], POLLIN, 0});
        // An empty input_once_shown is found at position 0, so the input is offered at once.
        if (in_open && run.out.find(input_once_shown) != std::string::npos) fds.push_back({in_pipe[1], POLLOUT, 0});
        // The 100 ms cap lets the deadline be checked while the child is silent.
        poll(fds.data(), fds.size(), 100);
        for (const pollfd& p : fds) {
            if (!p.revents) continue;
            if (p.fd == in_pipe[1]) {
                ssize_t n = write(in_pipe[1], input.data() + input_done, input.size() - input_done);
                if (n > 0) input_done += size_t(n);
                if (n < 0 || input_done == input.size()) {
                    close(in_pipe[1]);
                    in_open = false;
                }
                continue;
            }
            char buffer[65536];
            ssize_t n = read(p.fd, buffer, sizeof buffer);
            std::string& into = p.fd == out_pipe[0] ? run.out : run.err;
            // A read of 0, the end of the pipe, or an error closes this stream for the loop.
            if (n > 0) into.append(buffer, size_t(n));
            else (p.fd == out_pipe[0] ? out_open : err_open) = false;
        }
    }
    if (in_open) close(in_pipe[1]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int wstatus = 0;
    // The child may close its outputs and run on, so the wait is held to the same deadline. After
    // SIGKILL the blocking waitpid reaps it.
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            return run;  // status stays -1
        }
        poll(nullptr, 0, 10);
    }
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return run;
}

TempDir::TempDir(const std::string& tag) {
    static std::atomic<int> serial{0};
    // The process id and the serial keep directories apart between parallel test processes and
    // within one.
    path_ = std::filesystem::temp_directory_path() /
            ("vrx-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    // An earlier process with the same id may have left this directory behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form doesn't throw on a failed removal, which in a destructor would end the
    // process.
    std::filesystem::remove_all(path_, ec);
}

// A file that can't be opened reads as an empty string, just like an empty file.
std::string read_host_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_host_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::filesystem::path find_ignoring_case(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (upper(entry.path().filename().string()) == upper(name)) return entry.path();
    return {};
}

std::vector<std::string> upper_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        names.push_back(upper(entry.path().filename().string()));
    // Directory order is unspecified; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// "a\r\nb" gives only "a" and a non-fatal failure; empty input gives no lines and no failure. A
// lone LF stays inside its line.
std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at the end of the file";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace vrx::test
