// A whole program in a pseudo-terminal, seen through a real terminal
// emulator (libvterm): keys go in as the bytes a terminal sends, and the
// screen is read back as the user would see it. Every wait has a time
// limit; none is a fixed sleep. The one runner for the whole-program tests
// and benchmarks, and for the terminal front-end's own tests, whose child
// runs a machine in the test's own code instead of a program.
//
//   PtyProgram vrx("/path/to/vrx", dir);
//   ASSERT_TRUE(vrx.wait_for("Programs:"));
//   vrx.send("\r");
//
//   PtyProgram child([] { ... a Machine on make_terminal_frontend ...; return 0; }, {"COLORTERM=truecolor"});
//   ASSERT_TRUE(child.wait_until([&] { return child.terminal().alternate_screen; }));
//
// The window can be resized as a user drags it (resize), and the program
// suspended (Ctrl-Z, then wait_stopped) and resumed as a shell's fg does.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/test_terminal.h"

namespace vrx::test {

class PtyProgram {
public:
    // Runs program in directory with a 25 x 80 xterm, the bell silent and
    // no key script or front-end chosen; env holds NAME=VALUE words to set
    // and NAME words to unset.
    PtyProgram(const std::string& program, const std::string& directory, std::vector<std::string> env = {})
        : PtyProgram(std::vector<std::string>{program}, directory, std::move(env)) {}
    // The same for a command line: argv[0] is looked up on PATH when it
    // names no folder.
    PtyProgram(std::vector<std::string> argv, const std::string& directory, std::vector<std::string> env = {}) {
        start([&] {
            if (chdir(directory.c_str()) != 0) return 120;
            setenv("VRX_BELL", "off", 1);
            unsetenv("VRX_KEYS");
            unsetenv("VRX_FRONTEND");
            put_env(env);
            std::vector<char*> args;
            for (std::string& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            return 121;
        });
    }
    // Runs body in the child on the terminal's slave side (with env as
    // above, the bell as the terminal has it); the child's exit status is
    // what body returns.
    explicit PtyProgram(const std::function<int()>& body, std::vector<std::string> env = {}) {
        start([&] {
            put_env(env);
            return body();
        });
    }
    ~PtyProgram() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The program's first child (a tracer's tracee), or -1.
    pid_t first_child() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
        pid_t pid = -1;
        return in >> pid ? pid : -1;
    }
    void signal(int number) { kill(pid_, number); }

    // True when every byte went in.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = write(master_, bytes.data(), bytes.size());
            if (n <= 0 && errno != EINTR) return false;
            if (n > 0) bytes.remove_prefix(size_t(n));
        }
        return true;
    }

    // The terminal emulator itself: cells with their colours, the cursor,
    // the title, the bells rung.
    const machine::testing::TestTerminal& terminal() const { return terminal_; }
    // How many bytes the program has written to the terminal so far.
    size_t bytes() const { return bytes_; }
    // Every byte the program has written to the terminal so far.
    const std::string& raw() const { return raw_; }

    // The row (1-based) as text, code page 437 glyphs as UTF-8.
    std::string row(int number) const {
        std::string text;
        for (int column = 0; column < columns_; ++column) append_utf8(text, terminal_.glyph(number - 1, column));
        return text;
    }
    std::string screen() const {
        std::string text;
        for (int r = 1; r <= rows_; ++r) text += row(r) + "\n";
        return text;
    }
    // The row (1-based) in ASCII, every other glyph as other.
    std::string ascii_row(int number, char other = '?') const {
        std::string text;
        for (int column = 0; column < columns_; ++column) {
            const char32_t glyph = terminal_.glyph(number - 1, column);
            text += glyph < 128 ? char(glyph) : other;
        }
        return text;
    }
    // The row (1-based) as the terminal's code points.
    std::u32string glyphs(int number) const {
        std::u32string text;
        for (int column = 0; column < columns_; ++column) text += terminal_.glyph(number - 1, column);
        return text;
    }
    // Whether the program has the terminal's alternate screen (it gives it
    // back when it ends or is suspended).
    bool alternate_screen() const { return terminal_.alternate_screen; }

    // The window takes a new size: the terminal emulator, and the pty,
    // which signals the program.
    void resize(int rows, int columns) {
        rows_ = rows;
        columns_ = columns;
        terminal_.resize(rows, columns);
        winsize size{uint16_t(rows), uint16_t(columns), 0, 0};
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // True once the program has stopped itself (after Ctrl-Z), within the
    // limit; what it wrote on the way is read.
    bool wait_stopped(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(status)) {
                while (readable()) pump(0);
                return true;
            }
            pump(20);
        }
        return false;
    }
    // The shell's fg: the stopped program goes on.
    void resume() { kill(pid_, SIGCONT); }

    // True as soon as condition holds on what the program has drawn.
    bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!pump(50)) return condition();  // the program's side has closed
        }
        return true;
    }
    bool wait_for(const std::string& text) {
        return wait_until([&] { return screen().find(text) != std::string::npos; });
    }
    bool wait_for_row(int number, const std::string& text) {
        return wait_until([&] { return row(number).find(text) != std::string::npos; });
    }
    // Reads what comes until the program has been quiet for quiet (or has
    // closed its side).
    void wait_quiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(100)) {
        while (readable(int(quiet.count())) && pump(0)) {
        }
    }

    // The exit status, or -1 when the program has not ended in time.
    int wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // What it wrote last (the terminal given back) may still be
                // in the pseudo-terminal: read it all before telling.
                while (readable() && pump(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (!pump(20)) ::poll(nullptr, 0, 20);  // closed: wait for the exit itself
        }
        return -1;
    }

private:
    template <typename Child>
    void start(const Child& child) {
        winsize size{uint16_t(rows_), uint16_t(columns_), 0, 0};
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            _exit(child());
        }
    }
    static void put_env(std::vector<std::string>& words) {
        for (std::string& word : words) {
            if (word.find('=') == std::string::npos) unsetenv(word.c_str());
            else putenv(word.data());
        }
    }

    static void append_utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    bool readable(int timeout_ms = 0) const {
        pollfd p{master_, POLLIN, 0};
        return ::poll(&p, 1, timeout_ms) > 0 && (p.revents & POLLIN);
    }

    // Feeds what the program wrote within timeout_ms to the terminal;
    // false when the program's side has closed.
    bool pump(int timeout_ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, timeout_ms) <= 0) return true;
        char buffer[8192];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            terminal_.feed(std::string_view(buffer, size_t(n)));
            bytes_ += size_t(n);
            raw_.append(buffer, size_t(n));
            return true;
        }
        return n < 0 && (errno == EINTR || errno == EAGAIN);
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    size_t bytes_ = 0;
    std::string raw_;
    int rows_ = 25, columns_ = 80;
    machine::testing::TestTerminal terminal_;
};

}  // namespace vrx::test
