// A new user's road through System, Projects in a real terminal: vrx runs
// on the slave side of a pseudo-terminal, its output read back through a
// terminal emulator, keys typed as the terminal sends them. The project it
// makes is then converted by tofcconv.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

// Both vrx and tofcconv are started from this folder, the one holding the running test binary.
fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// The keys as an xterm sends them.
constexpr const char* f6 = "\x1b[17~";
constexpr const char* f7 = "\x1b[18~";
constexpr const char* f8 = "\x1b[19~";
constexpr const char* f10 = "\x1b[21~";
constexpr const char* up = "\x1b[A";
constexpr const char* right = "\x1b[C";

class ProjectsInATerminal : public ::testing::Test {
protected:
    ProjectsInATerminal() {
        char pattern[] = "/tmp/vrx-projects-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::string errors;
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~ProjectsInATerminal() override {
        vrx_.reset();  // ended before its folder goes
        fs::remove_all(dir_);
    }

    void start_vrx() { vrx_.emplace((build_dir() / "vrx").string(), dir_.string()); }

    // Row r (1-based) as the terminal shows it, other than ASCII as '?'.
    std::string row(int r) const { return vrx_->ascii_row(r, '?'); }
    std::string screen() const {
        std::string text;
        for (int r = 1; r <= 25; ++r) text += row(r) + "\n";
        return text;
    }

    // Reads the program's output until the row shows the text, within
    // the time limit.
    bool wait_for(int r, const std::string& text) {
        return vrx_->wait_until([&] { return row(r).find(text) != std::string::npos; });
    }
    void type(const std::string& keys) { ASSERT_TRUE(vrx_->send(keys)); }

    fs::path dir_;
    std::optional<vrx::test::PtyProgram> vrx_;
};

// A macro and not a method, because a failed ASSERT_TRUE returns from the function it stands in:
// here that ends the test itself, before later keys go to the wrong screen.
#define STEP(r, text) ASSERT_TRUE(wait_for(r, text)) << "waiting for \"" << text << "\" on row " << r << ":\n" << screen()

TEST_F(ProjectsInATerminal, AProjectOfThreeImagesIsMadeReorderedActivatedAndConverted) {
    for (const char* image : {"east", "north", "south"})
        std::ofstream(dir_ / "data" / (std::string(image) + ".cgm")) << image;
    start_vrx();
    ASSERT_TRUE(vrx_->started());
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
    type(std::string(right) + "East region\rNorth region\rSouth region");
    STEP(9, "South region");
    type(std::string(up) + f7 + up + up + f6);  // north marked and moved before east
    STEP(7, "north");
    EXPECT_NE(row(8).find("east"), std::string::npos) << screen();
    type(f10);
    STEP(24, "Projects:");
    type("a");
    STEP(23, "Enter project name - ");
    type("plan\r");
    STEP(25, "Project: plan ");
    type("\x1b");
    STEP(24, "System:");
    type("\x1b");
    STEP(24, "Programs:");
    type("\x1b");
    STEP(23, "Do you wish to quit?");
    type("y");
    ASSERT_EQ(vrx_->wait_exit(), 0);

    std::ofstream(dir_ / "tofc-keys.txt") << "<Enter><Enter><Enter><wait> ";
    const std::string command = "cd " + dir_.string() + " && VRX_FRONTEND=headless VRX_KEYS=tofc-keys.txt timeout 60 " +
                                (build_dir() / "tofcconv").string() + " 'C:\\DATA\\PLAN' 'C:\\' /O 2>/dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    fs::path tofc;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_))
        if (e.path().filename() == "TOFC" || e.path().filename() == "tofc") tofc = e.path();
    ASSERT_FALSE(tofc.empty());
    std::ifstream in(tofc, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto record = [](std::string name, std::string description) {
        name.resize(8, ' ');
        description.resize(40, ' ');
        return name + ".gpcimage   " + description + "\r\n";
    };
    EXPECT_EQ(text.str(), record("north", "North region") + record("east", "East region") +
                              record("south", "South region"));
}

}  // namespace
