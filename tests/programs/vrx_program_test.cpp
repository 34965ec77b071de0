// The vrx program as a process: a key script on the headless front-end,
// the screens it dumps, and its exit status.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

// vrx is built beside this test, and the overlay files in dist/ there.
fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }
fs::path vrx_program() { return build_dir() / "vrx"; }

struct ProgramRun {
    int status = -1;
    std::string errors;
};

class VrxProgramTest : public ::testing::Test {
protected:
    VrxProgramTest() {
        char pattern[] = "/tmp/vrx-program-XXXXXX";
        dir_ = mkdtemp(pattern);
        // The installed system, as the run command installs it.
        std::string errors;
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~VrxProgramTest() override { fs::remove_all(dir_); }

    // Runs vrx with the key script and the argument words, the settings
    // (NAME=VALUE words) in its environment, for at most limit_s seconds;
    // screens go to dir_.
    ProgramRun run(const std::string& keys, const std::string& words = "", const std::string& settings = "",
                   int limit_s = 60) {
        std::ofstream(dir_ / "keys.txt") << keys;
        std::string command = "cd " + dir_.string() + " && " + settings +
                              " VRX_FRONTEND=headless VRX_KEYS=keys.txt VRX_SCREENS=" + dir_.string() + " timeout " +
                              std::to_string(limit_s) + " " + vrx_program().string() + " " + words + " 2> errors.txt";
        ProgramRun r;
        int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream errors(dir_ / "errors.txt");
        std::stringstream text;
        text << errors.rdbuf();
        r.errors = text.str();
        return r;
    }

    std::string screen(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "screen-%03d.txt", n);
        std::ifstream in(dir_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(VrxProgramTest, ShowsTheTitleAndTheProgramsMenuAndQuits) {
    ASSERT_TRUE(fs::exists(vrx_program())) << vrx_program();
    ProgramRun r = run("<dump><Esc><dump>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    std::string menu = screen(1);
    EXPECT_NE(menu.find("VORALIN GRAPHICS SYSTEM"), std::string::npos) << menu;
    EXPECT_NE(menu.find("Programs:  Words  Graphs  Art  Layout  System"), std::string::npos) << menu;
    EXPECT_NE(menu.find("File: (none)"), std::string::npos) << menu;
    EXPECT_NE(screen(2).find("Do you wish to quit? (Y or N)"), std::string::npos) << screen(2);
}

TEST_F(VrxProgramTest, SystemMenuFromThePrograms) {
    ProgramRun r = run("<Enter><dump><Esc><Esc>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(screen(1).find("System:  Communications  Output  Projects  Setup  Utilities"), std::string::npos)
        << screen(1);
}

TEST_F(VrxProgramTest, ProgramRunsFromItsOverlayFileAndReturnsToTheMenu) {
    // Programs menu: System is highlighted; W chooses Words, whose overlay
    // file is loaded and run; ESC takes it back to the menu.
    ProgramRun r = run("w<dump><Esc><dump><Esc>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(screen(1).find("Words"), std::string::npos) << screen(1);
    EXPECT_EQ(screen(1).find("Programs:"), std::string::npos) << screen(1);
    EXPECT_NE(screen(2).find("Programs:  Words"), std::string::npos) << screen(2);
}

TEST_F(VrxProgramTest, HelpOnTheProgramsMenuComesFromTheSystemOverlay) {
    ProgramRun r = run("<F1><dump><Esc><Esc>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(screen(1).find("F10=Done"), std::string::npos) << screen(1);
    EXPECT_EQ(screen(1).find("Location ="), std::string::npos) << screen(1);
}

// A start that fails ends with status 1 and one line on standard error
// that names the file.
TEST_F(VrxProgramTest, MissingSystemOverlayAsksForTheDiskette) {
    fs::remove(dir_ / "ovsystem");
    ProgramRun r = run("<wait><dump><Esc>");
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_EQ(r.errors, "vrx: File not found: ovsystem\n");
    EXPECT_NE(screen(1).find("Place SYSTEM diskette in drive, press any key"), std::string::npos) << screen(1);
}

TEST_F(VrxProgramTest, ShortSetupFileEndsTheStartWithItsMessage) {
    std::ifstream in(dir_ / "setup.$", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text.resize(text.rfind("\r\n", text.size() - 3) + 2);  // the last line taken off: 99 lines
    std::ofstream(dir_ / "setup.$", std::ios::binary | std::ios::trunc) << text;
    ProgramRun r = run("<wait><dump> ");
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_EQ(r.errors, "vrx: Incorrect file size: setup.$\n");
    EXPECT_NE(screen(1).find("Incorrect file size"), std::string::npos) << screen(1);
}

TEST_F(VrxProgramTest, SetupChangeIsSavedAndUsedByTheNextStart) {
    // System, Setup: the data directory is the second field of page 1.
    ProgramRun first = run("<Enter>s<wait><dump><Down>c:\\work\\<Enter><F10><wait><Esc><Esc>y");
    EXPECT_EQ(first.status, 0) << first.errors;
    // The installed setup.$ holds the data directory as it was typed.
    EXPECT_NE(screen(1).find("Data directory:    c:\\data_"), std::string::npos) << screen(1);
    std::ifstream setup(dir_ / "setup.$", std::ios::binary);
    std::string line;
    for (int i = 0; i <= 9; ++i) std::getline(setup, line);
    EXPECT_EQ(line, "c:\\work\\\r");

    ProgramRun second = run("<Enter>s<wait><dump><Esc><Esc><Esc>y");
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_NE(screen(1).find("Data directory:    c:\\work\\"), std::string::npos) << screen(1);
}

TEST_F(VrxProgramTest, AutohelpSetInTheSetupDescribesTheHighlightedItem) {
    // Line 32 of setup.$ switches autohelp on.
    std::ifstream in(dir_ / "setup.$", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    ASSERT_EQ(lines.size(), 100u);
    lines[32] = "2\r";
    std::ofstream out(dir_ / "setup.$", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    out.close();

    ProgramRun r = run("<wait><dump><Left><wait><dump><Esc>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(screen(1).find("System: communications, output, projects, setup and utilities"), std::string::npos)
        << screen(1);
    EXPECT_NE(screen(2).find("Layout: pages that combine charts, art and text"), std::string::npos) << screen(2);
}

TEST_F(VrxProgramTest, TheInstallationsProgramNamesStayAfterAProgramReturns) {
    // Program 4 named in the setup file; Words runs and returns, after which
    // the shell reloads the system overlay's menu data.
    std::ifstream in(dir_ / "setup.$", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    lines[84] = "Charts\r";
    std::ofstream out(dir_ / "setup.$", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    out.close();

    ProgramRun r = run("<wait><dump>w<wait><Esc><wait><dump><Esc>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(screen(1).find("Programs:  Words  Graphs  Art  Charts  Layout  System"), std::string::npos) << screen(1);
    EXPECT_NE(screen(2).find("Programs:  Words  Graphs  Art  Charts  Layout  System"), std::string::npos) << screen(2);
}

TEST_F(VrxProgramTest, InvalidStackSizeEndsAtOnce) {
    ProgramRun r = run("", "=12k");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "vrx: Invalid stack size\n");
}

// No port holds up the start: a named pipe without a reader as the
// printer's or the serial port's file, a printer command that reads
// nothing. Each is opened when the program first sends to it, without
// waiting, so the first screen comes at once.
TEST_F(VrxProgramTest, TheFirstScreenComesAtOnceWhereverThePortsLead) {
    const fs::path fifo = dir_ / "port.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& settings : {"VRX_LPT1=file:" + fifo.string(), "VRX_COM1=file:" + fifo.string(),
                                        std::string("VRX_LPT1='pipe:sleep 30'")}) {
        SCOPED_TRACE(settings);
        fs::remove(dir_ / "screen-001.txt");
        const auto started = std::chrono::steady_clock::now();
        ProgramRun r = run("<wait><dump><Esc>y", "", settings, 10);
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_NE(screen(1).find("Programs:  Words  Graphs  Art  Layout  System"), std::string::npos) << screen(1);
    }
}

}  // namespace

namespace {

// A Ctrl-Break typed while the Utilities copy a large file stops the copy
// between its chunks: nothing is left under the name or a side name, and
// the shell goes on at the Files menu.
TEST_F(VrxProgramTest, ACtrlBreakStopsACopyAndTheShellGoesOn) {
    std::string big(4u << 20, 'b');
    std::ofstream(dir_ / "data" / "big.dat", std::ios::binary) << big;
    ProgramRun r = run("<Enter>uf<wait>s<wait>c:\\data\\*.*<Enter><wait><F7>c<wait>c:\\<Enter><Break>"
                       "<wait><dump><Esc><wait><Esc><wait><Esc><wait><Esc><wait>y");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(screen(1).find("Files:  Copy"), std::string::npos) << screen(1);
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("big.") || name.starts_with("BIG.")) left.push_back(name);
    }
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(fs::file_size(dir_ / "data" / "big.dat"), big.size());
}

}  // namespace
