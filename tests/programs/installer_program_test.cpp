// The installer as a process: run by keys from a folder of distribution
// files into an empty folder, then vrx started on what it installed.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class InstallerProgramTest : public ::testing::Test {
protected:
    InstallerProgramTest() {
        char pattern[] = "/tmp/vrx-installer-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "diskettes");
        fs::create_directories(dir_ / "target");
        fs::create_directories(dir_ / "screens");
        // Every diskette's files in one folder (so every prompt is answered
        // with Enter): our overlay files as the build links them, stand-ins
        // for the rest, and a device list of our drivers.
        for (const auto& diskette : fs::directory_iterator(build_dir() / "dist"))
            for (const auto& file : fs::directory_iterator(diskette.path()))
                fs::copy_file(file.path(), dir_ / "diskettes" / file.path().filename());
        for (const char* name : {"vrx.exe", "lum.ct", "qta_vdi.dd", "ega.dd", "vga.dd", "epson.dd", "cgmin.dd",
                                 "cgmout.dd", "mouse.dd", "roman.fnt", "milotus.dd", "rm104551.fnt", "rm114551.fnt",
                                 "rm124551.fnt"})
            write_file(dir_ / "diskettes" / name, std::string("stand-in for ") + name + "\r\n");
        std::vector<std::string> list{"Devices", "", "DISPLAY", "ega.1", "vga.1", "PRINTER", "epson.1", "PLOTTER",
                                      "SPECIAL", "INPUT", "mouse.1", "META_IN", "cgmin.1", "META_OUT", "cgmout.1",
                                      "MODEM", "END"};
        list.resize(120);
        std::string text;
        for (const std::string& line : list) text += line + "\r\n";
        write_file(dir_ / "diskettes" / "devices.$", text);
        std::string fonts = "roman.fnt\r\n";
        for (int i = 0; i < 19; ++i) fonts += "\r\n";
        write_file(dir_ / "diskettes" / "fonts.$", fonts);
    }
    ~InstallerProgramTest() override { fs::remove_all(dir_); }

    // Runs a program headless in `where` with the key script; its status.
    int run(const std::string& program, const fs::path& where, const std::string& drives, const std::string& keys) {
        write_file(dir_ / "keys.txt", keys);
        std::string command = "cd " + where.string() + " && VRX_FRONTEND=headless VRX_KEYS=" + (dir_ / "keys.txt").string() +
                              " VRX_SCREENS=" + (dir_ / "screens").string() + (drives.empty() ? "" : " VRX_DRIVES='" + drives + "'") +
                              " timeout 60 " + (build_dir() / program).string() + " 2>" + (dir_ / "errors.txt").string();
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string screen(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "screen-%03d.txt", n);
        return read_file(dir_ / "screens" / name);
    }

    fs::path dir_;
};

TEST_F(InstallerProgramTest, InstallsByKeysAndTheSystemStartsOnWhatItInstalled) {
    // The installer is logged on C: (the diskettes); it installs onto D:.
    // Begin; page 1, PgDn; page 2: past the source drive, D for the target;
    // F10 installs; then Enter at each of the seven diskette prompts.
    const std::string keys = " <wait><PgDn><wait><Enter><Del>D<wait><dump><F10>" + [] {
        std::string prompts;
        for (int i = 0; i < 7; ++i) prompts += "<wait><Enter>";
        return prompts;
    }();
    const std::string drives = "C=" + (dir_ / "diskettes").string() + ";D=" + (dir_ / "target").string();
    ASSERT_EQ(run("installer", dir_ / "diskettes", drives, keys), 0) << read_file(dir_ / "errors.txt");
    EXPECT_NE(screen(1).find("Drive to install the system on (C for a fixed disk): D"), std::string::npos) << screen(1);

    // Exactly the lines an installation writes: every program, the first
    // display, no other device, no data directory.
    std::vector<std::string> expected(100);
    const std::pair<size_t, const char*> written[] = {
        {3, "1"},   {4, "1"},  {5, "1"},  {8, "1"},  {10, "48"}, {11, "36"}, {12, "24"}, {13, "8"},
        {14, "10"}, {15, "1"}, {50, "1"}, {75, "1"}, {76, "3"},  {77, "1"},  {78, "45"}, {81, "Words"},
        {82, "Graphs"}, {83, "Art"}, {87, "Layout"}, {88, "System"}, {97, "1"}};
    for (auto [line, value] : written) expected[line] = value;
    std::string setup_text;
    for (const std::string& line : expected) setup_text += line + "\r\n";
    EXPECT_EQ(read_file(dir_ / "target" / "setup.$"), setup_text);
    for (const char* name : {"vrx.exe", "ovsystem", "devices.$", "fonts.$", "lum.ct", "roman.fnt", "qta_vdi.dd",
                             "cgmin.dd", "cgmout.dd", "mouse.dd", "ega.dd", "ovart", "ovgraphs", "ovlayout", "ovwords"})
        EXPECT_TRUE(fs::exists(dir_ / "target" / name)) << name;
    EXPECT_FALSE(fs::exists(dir_ / "target" / "epson.dd"));

    // The system starts in the folder it was installed in.
    ASSERT_EQ(run("vrx", dir_ / "target", "", "<wait><dump><Esc>y"), 0) << read_file(dir_ / "errors.txt");
    // Its screens are numbered from 1 again.
    EXPECT_NE(screen(1).find("Programs:  Words  Graphs  Art  Layout  System"), std::string::npos) << screen(1);
    EXPECT_EQ(screen(1).find("not found"), std::string::npos) << screen(1);
}

}  // namespace
