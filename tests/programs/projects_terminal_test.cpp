// A new user's road through System, Projects in a real terminal: vrx runs
// on the slave side of a pseudo-terminal, its output read back through a
// terminal emulator, keys typed as the terminal sends them. The project it
// makes is then converted by tofcconv.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/terminal/test_terminal.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both vrx and tofcconv are started from this folder, the one holding the running test binary.
fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// The keys as an xterm sends them.
constexpr const char* f6 = "\x1b[17~";
constexpr const char* f7 = "\x1b[18~";
constexpr const char* f8 = "\x1b[19~";
constexpr const char* f10 = "\x1b[21~";
constexpr const char* up = "\x1b[A";
constexpr const char* right = "\x1b[C";

// Drives an installed system by keys on a pseudo-terminal. start_vrx() opens it, wait_for() and
// drain_for_a_moment() pass output to terminal_, and row() shows what has been fed so far. A test
// types, waits for the row that proves the key was taken, then types again; wait_exit() comes
// last.
class ProjectsInATerminal : public ::testing::Test {
protected:
    ProjectsInATerminal() {
        char pattern[] = "/tmp/vrx-projects-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::string errors;
        // A constructor cannot use the ASSERT macros, so a failed installation is recorded here
        // and the test body still runs.
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~ProjectsInATerminal() override {
        // pid_ keeps its number after wait_exit(), so exited_ is what prevents a signal to a
        // process that has already been collected.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        fs::remove_all(dir_);
    }

    void start_vrx() {
        winsize size{25, 80, 0, 0};
        // The result is not checked here; the test does so right after the call. The child never
        // returns from this method: it becomes vrx or leaves through _exit().
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            // vrx is run from the build folder but in the installed folder, so it works on the
            // files installed there.
            if (chdir(dir_.c_str()) != 0) _exit(90);
            const std::string vrx = (build_dir() / "vrx").string();
            execl(vrx.c_str(), vrx.c_str(), static_cast<char*>(nullptr));
            _exit(91);
        }
    }

    // Row r (1-based) as the terminal shows it, other than ASCII as '?'.
    std::string row(int r) const {
        std::string text;
        for (int c = 0; c < 80; ++c) {
            const char32_t g = terminal_.glyph(r - 1, c);
            // Unlike a trimmed row, this one always has 80 characters, so a text to wait for may
            // end in a blank.
            text += g < 128 ? char(g) : '?';
        }
        return text;
    }
    std::string screen() const {
        std::string text;
        for (int r = 1; r <= 25; ++r) text += row(r) + "\n";
        return text;
    }

    // Reads the program's output until the row shows the text, within
    // the time limit.
    bool wait_for(int r, const std::string& text) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        // Text already on the row ends the wait without reading anything, so each step has to name
        // something the screen before it did not show there.
        while (row(r).find(text) == std::string::npos) {
            if (Clock::now() > deadline) return false;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char buffer[8192];
                // An interrupted read is tried again. Any other error, such as the one Linux gives
                // once the program has closed its side, ends the wait with a last look at the row.
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) terminal_.feed(std::string_view(buffer, size_t(n)));
                else if (n < 0 && errno != EINTR && errno != EAGAIN) return row(r).find(text) != std::string::npos;
            }
        }
        return true;
    }
    // Keeps the output flowing while wait_exit() waits, since a program blocked on a full terminal
    // could not finish. The 20 ms also keep that loop from spinning.
    void drain_for_a_moment() {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buffer[8192];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) terminal_.feed(std::string_view(buffer, size_t(n)));
        }
    }
    void type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }

    int wait_exit() {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // A signal is reported as a shell does it: SIGKILL, 9, gives 137. A timeout gives
                // -1 and leaves exited_ false, so the destructor still kills the program.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            drain_for_a_moment();
        }
        return -1;
    }

    fs::path dir_;
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    vrx::machine::testing::TestTerminal terminal_;
};

// A macro and not a method, because a failed ASSERT_TRUE returns from the function it stands in:
// here that ends the test itself, before later keys go to the wrong screen.
#define STEP(r, text) ASSERT_TRUE(wait_for(r, text)) << "waiting for \"" << text << "\" on row " << r << ":\n" << screen()

TEST_F(ProjectsInATerminal, AProjectOfThreeImagesIsMadeReorderedActivatedAndConverted) {
    // ofstream makes no folders, so data must already exist from the installation. The contents
    // are only the names, as "east" in east.cgm.
    for (const char* image : {"east", "north", "south"})
        std::ofstream(dir_ / "data" / (std::string(image) + ".cgm")) << image;
    start_vrx();
    ASSERT_GT(pid_, 0);
    STEP(24, "Programs:");
    type("\r");  // System, highlighted
    STEP(24, "System:");
    type("p");
    STEP(24, "Projects:  Activate  Create  Deactivate  Edit  Verify");
    type("c");
    STEP(23, "Enter project name - ");
    type("plan\r");
    STEP(23, "Do you wish to use a template?");
    type("n");
    STEP(2, "Project page 1 of 10");
    type("Sales plan\r");
    type(f8);
    STEP(2, "Directory: c:\\data\\");
    type(f8);  // every image
    type(f10);
    STEP(7, "east");
    // Right moves to the description column and each Enter to the next row. The last text has no
    // Enter, so the cursor stays on south's row.
    type(std::string(right) + "East region\rNorth region\rSouth region");
    STEP(9, "South region");
    type(std::string(up) + f7 + up + up + f6);  // north marked and moved before east
    // Row 7 held east before, so north there shows the move was made; the order is now north,
    // east, south.
    STEP(7, "north");
    EXPECT_NE(row(8).find("east"), std::string::npos) << screen();
    type(f10);
    STEP(24, "Projects:");
    type("a");
    STEP(23, "Enter project name - ");
    type("plan\r");
    // The blank after the name makes it match as a whole: "Project: plans" would not do.
    STEP(25, "Project: plan ");
    // Each ESC is sent alone and its menu awaited, because ESC with other bytes close behind it
    // can be read as one key sequence.
    type("\x1b");
    STEP(24, "System:");
    type("\x1b");
    STEP(24, "Programs:");
    type("\x1b");
    STEP(23, "Do you wish to quit?");
    type("y");
    ASSERT_EQ(wait_exit(), 0);

    // Written into the folder the command changes to, so the bare file name in VRX_KEYS finds it.
    std::ofstream(dir_ / "tofc-keys.txt") << "<Enter><Enter><Enter><wait> ";
    // The single quotes keep the shell from touching the backslashes. If the converter hangs,
    // timeout ends it with a status other than 0.
    const std::string command = "cd " + dir_.string() + " && VRX_FRONTEND=headless VRX_KEYS=tofc-keys.txt timeout 60 " +
                                (build_dir() / "tofcconv").string() + " 'C:\\DATA\\PLAN' 'C:\\' /O 2>/dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    // Either spelling of the name is accepted, and the path stays empty when neither is found.
    fs::path tofc;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
        if (e.path().filename() == "TOFC" || e.path().filename() == "tofc") tofc = e.path();
    ASSERT_FALSE(tofc.empty());
    std::ifstream in(tofc, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Fields have fixed widths: "north" gets 3 blanks to make 8, "North region" gets 28 to make
    // 40. With the 12 characters between them and the line end, a record is 62 bytes.
    auto record = [](std::string name, std::string description) {
        name.resize(8, ' ');
        description.resize(40, ' ');
        return name + ".gpcimage   " + description + "\r\n";
    };
    // The whole file is compared, so it must hold these three records in the new order and nothing
    // else.
    EXPECT_EQ(text.str(), record("north", "North region") + record("east", "East region") +
                              record("south", "South region"));
}

}  // namespace
