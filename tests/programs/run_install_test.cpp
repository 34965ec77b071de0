// The run command's install step (scripts/install_system.sh): the first
// run installs with the checked-in keys of a full installation; later
// runs keep everything of the installation and the user's and put in only
// the programs the build has changed.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/swap_note.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string setup_line(const fs::path& setup, int n) {
    std::istringstream in(read_file(setup));
    std::string line;
    for (int i = 0; i <= n && std::getline(in, line);) ++i;
    return line;
}

class RunInstallTest : public ::testing::Test {
protected:
    RunInstallTest() {
        char pattern[] = "/tmp/vrx-run-install-XXXXXX";
        top_ = mkdtemp(pattern);
        system_ = top_ / "run" / "system";  // not there yet, as before a first run
    }
    ~RunInstallTest() override { fs::remove_all(top_); }

    fs::path diskette(const char* disk, const char* name) const {
        return vrx::test::program_build_dir() / "diskettes" / disk / name;
    }

    fs::path top_, system_;
};

TEST_F(RunInstallTest, FirstRunInstallsEveryProgramWithTheCheckedInAnswers) {
    std::string errors;
    ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
    for (const char* name : {"vrx.exe", "ovsystem", "ovwords", "ovgraphs", "ovart", "ovlayout", "milotus.dd",
                             "vga.dd", "dotmat9.dd", "mouse.dd", "qta_vdi.dd", "roman.fnt", "rm124551.fnt"})
        EXPECT_TRUE(fs::exists(system_ / name)) << name;
    EXPECT_TRUE(fs::is_directory(system_ / "data"));
    // The keys' answers: data directory, display 3, printer 1, input 1,
    // every program.
    const std::pair<int, const char*> lines[] = {{9, "c:\\data\r"}, {15, "3\r"}, {20, "1\r"}, {40, "\r"},
                                                 {50, "1\r"},         {81, "Words\r"}, {87, "Layout\r"}};
    for (auto [n, text] : lines) EXPECT_EQ(setup_line(system_ / "setup.$", n), text) << "line " << n;
    // Line 0 is left empty, and the README's setup table says so.
    EXPECT_EQ(setup_line(system_ / "setup.$", 0), "\r");
    const std::string readme = read_file(fs::path(VRX_SOURCE_DIR) / "README.md");
    const size_t row = readme.find("\n| 0 | ");
    ASSERT_NE(row, std::string::npos) << "the README's setup table has a row for line 0";
    const std::string told = readme.substr(row + 1, readme.find('\n', row + 1) - row - 1);
    EXPECT_NE(told.find("empty in a fresh installation"), std::string::npos) << told;
    // Nothing of the installation's working folder is left beside it.
    EXPECT_FALSE(fs::exists(system_.string() + ".installing"));
}

TEST_F(RunInstallTest, LaterRunKeepsTheUsersFilesAndPutsInChangedOverlayFiles) {
    std::string errors;
    ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
    std::ofstream(system_ / "data" / "plan.cht", std::ios::binary) << "the user's chart";
    const std::string setup = read_file(system_ / "setup.$") + "a line the user's Setup wrote\r\n";
    std::ofstream(system_ / "setup.$", std::ios::binary | std::ios::trunc) << setup;
    std::ofstream(system_ / "ovwords", std::ios::binary | std::ios::trunc) << "an older build's ovwords";
    std::ofstream(system_ / "vga.dd", std::ios::binary | std::ios::trunc) << "an older build's display driver";
    std::ofstream(system_ / "roman.fnt", std::ios::binary | std::ios::trunc) << "an older build's font";
    // The lists and the colour table go with the settings: they stay.
    const std::string devices = "an older build's device list", colours = "an older build's colour table";
    std::ofstream(system_ / "devices.$", std::ios::binary | std::ios::trunc) << devices;
    std::ofstream(system_ / "lum.ct", std::ios::binary | std::ios::trunc) << colours;
    fs::remove(system_ / "ovart");     // a program the user took off stays off
    fs::remove(system_ / "vrx.exe");   // the shell is always put back

    ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
    EXPECT_EQ(read_file(system_ / "data" / "plan.cht"), "the user's chart");
    EXPECT_EQ(read_file(system_ / "setup.$"), setup);
    EXPECT_EQ(read_file(system_ / "devices.$"), devices);
    EXPECT_EQ(read_file(system_ / "lum.ct"), colours);
    EXPECT_EQ(read_file(system_ / "ovwords"), read_file(diskette("words", "ovwords")));
    EXPECT_EQ(read_file(system_ / "vga.dd"), read_file(diskette("drivers2", "vga.dd")));
    EXPECT_EQ(read_file(system_ / "roman.fnt"), read_file(diskette("drivers1", "roman.fnt")));
    EXPECT_FALSE(fs::exists(system_ / "ovart"));
    EXPECT_FALSE(fs::exists(system_ / "ega.dd")) << "a driver not chosen was put in";
    EXPECT_EQ(read_file(system_ / "vrx.exe"), read_file(diskette("system", "vrx.exe")));
}

// A Setup save stopped between its renames leaves the old settings under
// the holding name, the user's new ones whole under the temporary name and
// nothing under setup.$: the run command neither installs over it nor
// loses them, and the shell puts the new ones in place as it starts.
TEST_F(RunInstallTest, AStoppedSetupSaveIsStillTheUsersSystem) {
    std::string errors;
    ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
    const std::string installed = read_file(system_ / "setup.$");
    std::string saved;
    std::istringstream lines(installed);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n) saved += (n == 32 ? "2\r" : line) + "\n";  // autohelp on
    ASSERT_NE(saved, installed);
    // What the save leaves between its renames: its note, the old version
    // under the holding name, the new one under the temporary name.
    std::ofstream(system_ / "copyswap.$$$", std::ios::binary)
        << vrx::machine::swap_note_text({"SETUP.$", "SETUP.!$", "SETUP.%$", uint32_t(installed.size()),
                                uint32_t(saved.size()), vrx::machine::SwapKind::save});
    fs::rename(system_ / "setup.$", system_ / "setup.!$");
    std::ofstream(system_ / "setup.%$", std::ios::binary) << saved;

    ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
    EXPECT_FALSE(fs::exists(system_ / "setup.$")) << "installed over the stopped save";
    EXPECT_EQ(read_file(system_ / "setup.!$"), installed);
    EXPECT_EQ(read_file(system_ / "setup.%$"), saved);

    // Started as the run command starts it: the user's new settings.
    std::ofstream(top_ / "keys.txt") << "<wait><Esc>y";
    const std::string command = "cd / && VRX_KEYS=" + (top_ / "keys.txt").string() +
                                " timeout 60 sh " + (system_ / "vrx.exe").string() + " 2>" +
                                (top_ / "errors.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(top_ / "errors.txt");
    EXPECT_EQ(read_file(system_ / "setup.$"), saved);
    EXPECT_FALSE(fs::exists(system_ / "setup.%$"));
    EXPECT_FALSE(fs::exists(system_ / "copyswap.$$$"));
}

TEST_F(RunInstallTest, AFolderWithoutAnInstallationKeepsWhatItHolds) {
    fs::create_directories(system_);
    std::ofstream(system_ / "notes.txt", std::ios::binary) << "kept";
    std::string errors;
    ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
    EXPECT_EQ(read_file(system_ / "notes.txt"), "kept");
    EXPECT_TRUE(fs::exists(system_ / "setup.$"));
}

}  // namespace
