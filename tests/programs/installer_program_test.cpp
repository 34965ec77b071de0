// The installer as a process: run by keys from a folder of distribution
// files into an empty folder, then vrx started on what it installed.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/programs/one_folder_diskette.h"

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
        fs::create_directories(dir_ / "target");
        fs::create_directories(dir_ / "screens");
        // Every diskette's files in one folder (so every prompt is answered
        // with Enter), and a device list of our drivers.
        vrx::test::make_one_folder_diskette(
            dir_ / "diskettes", build_dir(),
            {"vrx.exe", "lum.ct", "qta_vdi.dd", "ega.dd", "vga.dd", "epson.dd", "cgmin.dd", "cgmout.dd", "mouse.dd",
             "roman.fnt", "milotus.dd", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt"},
            {"Devices", "", "DISPLAY", "ega.1", "vga.1", "PRINTER", "epson.1", "PLOTTER", "SPECIAL", "INPUT",
             "mouse.1", "META_IN", "cgmin.1", "META_OUT", "cgmout.1", "MODEM", "END"});
    }
    ~InstallerProgramTest() override { fs::remove_all(dir_); }

    // Runs a program headless in `where` with the key script; its status.
    int run(const std::string& program, const fs::path& where, const std::string& drives, const std::string& keys) {
        return run(program, where, "", drives, keys);
    }
    // The same with more NAME=VALUE settings in env.
    int run(const std::string& program, const fs::path& where, const std::string& env, const std::string& drives,
            const std::string& keys) {
        write_file(dir_ / "keys.txt", keys);
        std::string command = "cd " + where.string() + " && " + env + " VRX_FRONTEND=headless VRX_KEYS=" + (dir_ / "keys.txt").string() +
                              " VRX_SCREENS=" + (dir_ / "screens").string() + (drives.empty() ? "" : " VRX_DRIVES='" + drives + "'") +
                              " timeout 60 " + (build_dir() / program).string() + " 2>" + (dir_ / "errors.txt").string();
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The names in a folder, sorted.
    static std::vector<std::string> files_in(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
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

// The exit status: 0 only for an installation made to its end. The answers
// as a user types them: the data directory with its final backslash; a
// Ctrl-Break on the pages, which stops nothing, and one at the first
// prompt, which stops there.
TEST_F(InstallerProgramTest, ItsStatusSaysWhetherTheSystemWasInstalled) {
    std::string every_prompt;  // the seven diskette prompts of one folder
    for (int i = 0; i < 7; ++i) every_prompt += "<wait><Enter>";
    const std::string to_data_directory = " <wait><PgDn><wait><PgDn><wait><PgDn><wait><PgDn><wait>";
    struct Case {
        const char* what;
        bool on_the_diskette;  // started on the drive that holds ovinstal
        std::string keys;
        int status;
        std::vector<std::string> installed;  // some of the files on the target
    };
    const Case cases[] = {
        {"data directory c:\\charts\\", true, to_data_directory + "c:\\charts\\<wait><F10>" + every_prompt + "<wait>y",
         0, {"vrx.exe", "setup.$", "ovwords", "charts"}},
        {"a Ctrl-Break on the pages", true, " <wait><Break><F10>" + every_prompt, 0, {"vrx.exe", "setup.$", "ovwords"}},
        {"a Ctrl-Break at the first prompt", true, " <wait><F10><wait><Break><Enter>", 1, {}},
        {"ESC at the first key", true, "<wait><Esc>", 1, {}},
        {"ESC on the pages", true, " <wait><Esc>", 1, {}},
        {"not on the installation diskette", false, "<wait> ", 1, {}},
    };
    const fs::path target = dir_ / "target";
    for (const Case& c : cases) {
        fs::remove_all(target);
        fs::create_directories(target);
        const std::string drives = "C=" + target.string() + (c.on_the_diskette ? ";A=" + (dir_ / "diskettes").string() : "");
        EXPECT_EQ(run("installer", target, c.on_the_diskette ? "VRX_START_DRIVE=A" : "", drives, c.keys), c.status)
            << c.what << "\n" << read_file(dir_ / "errors.txt");
        const std::vector<std::string> on_target = files_in(target);
        for (const std::string& name : c.installed)
            EXPECT_EQ(std::count(on_target.begin(), on_target.end(), name), 1) << c.what << ": " << name;
        if (c.installed.empty()) {
            EXPECT_EQ(on_target, std::vector<std::string>{}) << c.what;
        } else {
            EXPECT_EQ(read_file(target / "vrx.exe"), read_file(dir_ / "diskettes" / "vrx.exe")) << c.what;
        }
        if (&c == &cases[0]) {  // the directory is made, and setup line 9 keeps it as typed
            EXPECT_TRUE(fs::is_directory(target / "charts"));
            std::istringstream setup(read_file(target / "setup.$"));
            std::string line;
            for (int n = 0; n <= 9; ++n) std::getline(setup, line);
            EXPECT_EQ(line, "c:\\charts\\\r");
        }
    }
}

}  // namespace

namespace {

// The build's distribution diskettes in drive A:, a diskette set in the
// order the README's drive map gives them; the system is at the start.
class InstallerOnTheDiskettesTest : public InstallerProgramTest {
protected:
    static std::string diskette_set() {
        std::string set;
        for (const char* disk : {"system", "drivers1", "drivers2", "art", "graphs", "layout", "words"}) {
            if (!set.empty()) set += '|';
            set += (build_dir() / "diskettes" / disk).string();
        }
        return set;
    }

    // Answers the prompts in order: each is dumped, checked to show its
    // text, and answered by the keys (a diskette change and Enter).
    struct Prompt {
        const char* text;
        const char* keys;
    };
    static std::string answer(const std::vector<Prompt>& prompts) {
        std::string keys;
        for (const Prompt& p : prompts) keys += std::string("<wait><dump>") + p.keys;
        return keys;
    }
    void expect_prompts(const std::vector<Prompt>& prompts, int first_screen) const {
        for (size_t i = 0; i < prompts.size(); ++i) {
            const std::string shown = screen(first_screen + int(i));
            EXPECT_NE(shown.find(prompts[i].text), std::string::npos) << "prompt " << i << ":\n" << shown;
        }
    }

    static std::string setup_text(const std::vector<std::pair<size_t, std::string>>& written) {
        std::vector<std::string> lines(100);
        for (const auto& [line, value] : written) lines[line] = value;
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }
};

TEST_F(InstallerOnTheDiskettesTest, FullInstallationChangesDiskettesAndTheSystemStartsOnIt) {
    // Pages: whole system; drives left as they are (A: the one started
    // from, C: the target); fixed disk; every program; the data directory
    // \CHARTS and a name; display 2, printer 3, plotter 2, no special
    // device; no input device (Art brings the first), modem 1.
    const std::string pages =
        " <wait><PgDn><wait><PgDn><wait><PgDn><wait><PgDn>"
        "<wait>\\CHARTS<Enter>Test Office<wait><PgDn>"
        "<wait><Space><Enter><Space><Space><Space><wait><PgDn>"
        "<wait><Space><Space><wait><PgDn>"
        "<wait><Enter><Space><wait><PgDn><wait><F10>";
    const std::vector<Prompt> prompts = {
        {"Press ENTER to begin", "<Enter>"},
        {"Place DRIVERS I diskette in A: - press ENTER", "<disk A:drivers1><Enter>"},
        {"Place DRIVERS II diskette in A: - press ENTER", "<disk A:drivers2><Enter>"},
        {"Place ART diskette in A: - press ENTER", "<disk A:art><Enter>"},
        {"Place GRAPHS diskette in A: - press ENTER", "<disk A:graphs><Enter>"},
        {"Place LAYOUT diskette in A: - press ENTER", "<disk A:layout><Enter>"},
        {"Place WORDS diskette in A: - press ENTER", "<disk A:words><Enter>"},
        {"Data directory specified does not exist, create directory?", "y"},
    };
    const fs::path target = dir_ / "target";
    const std::string drives = "C=" + target.string() + ";A=" + diskette_set();
    ASSERT_EQ(run("installer", target, "VRX_START_DRIVE=A", drives, pages + answer(prompts)), 0)
        << read_file(dir_ / "errors.txt");
    expect_prompts(prompts, 1);

    EXPECT_EQ(read_file(target / "setup.$"),
              setup_text({{2, "Test Office"}, {3, "1"}, {4, "1"}, {5, "1"}, {8, "1"}, {9, "\\CHARTS"}, {10, "48"},
                          {11, "36"}, {12, "24"}, {13, "8"}, {14, "10"}, {15, "2"}, {20, "3"}, {40, "2"},
                          {50, "1"}, {70, "1"}, {75, "1"}, {76, "3"}, {77, "1"}, {78, "45"}, {81, "Words"},
                          {82, "Graphs"}, {83, "Art"}, {87, "Layout"}, {88, "System"}, {97, "1"}}));
    // Exactly what the answers ask for, each from its own diskette.
    const std::vector<std::string> installed = {
        "cgmin.dd",   "cgmout.dd",    "charts",       "devices.$",    "ega.dd",    "fonts.$",    "laser.dd",
        "lum.ct",     "milotus.dd",   "modem12.dd",   "mouse.dd",     "ovart",     "ovgraphs",   "ovlayout",
        "ovsystem",   "ovwords",      "pen8.dd",      "qta_vdi.dd",   "rm104551.fnt", "rm114551.fnt",
        "rm124551.fnt", "roman.fnt",  "sans.fnt",     "script.fnt",   "setup.$",   "vrx.exe"};
    EXPECT_EQ(files_in(target), installed);
    EXPECT_TRUE(fs::is_directory(target / "charts"));  // DOS names are written in small letters
    EXPECT_EQ(read_file(target / "ovsystem"), read_file(build_dir() / "diskettes" / "system" / "ovsystem"));

    // The installed system starts from its copied vrx.exe, on its own files.
    write_file(dir_ / "keys.txt", "<wait><dump><Esc>y");
    const std::string command = "cd / && VRX_KEYS=" + (dir_ / "keys.txt").string() + " VRX_SCREENS=" +
                                (dir_ / "screens").string() + " timeout 60 sh " + (target / "vrx.exe").string() +
                                " 2>" + (dir_ / "errors.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(dir_ / "errors.txt");
    EXPECT_NE(screen(1).find("Programs:  Words  Graphs  Art  Layout  System"), std::string::npos) << screen(1);
    EXPECT_EQ(screen(1).find("not found"), std::string::npos) << screen(1);
}

TEST_F(InstallerOnTheDiskettesTest, WorkingDiskettesTakeEachGroupOfFilesOnADisketteOfItsOwn) {
    // B: holds blank working diskettes, the STARTUP one in the drive.
    const fs::path work = dir_ / "work";
    const std::vector<std::string> blanks = {"startup", "system", "art", "graphs", "layout", "words"};
    std::string blank_set;
    for (const std::string& name : blanks) {
        fs::create_directories(work / name);
        blank_set += (blank_set.empty() ? "" : "|") + (work / name).string();
    }
    // Whole system from A: onto B:, working diskettes, every program,
    // no data directory, the default devices.
    const std::string pages =
        " <wait><PgDn><wait><Enter><Del>B<wait><PgDn><wait><Space><wait><PgDn><wait><PgDn><wait><PgDn>"
        "<wait><PgDn><wait><PgDn><wait><PgDn><wait><F10>";
    const std::vector<Prompt> prompts = {
        {"Press ENTER to begin", "<Enter>"},
        {"Place new STARTUP working diskette in B: - press ENTER", "<Enter>"},
        {"Place DRIVERS I diskette in A: - press ENTER", "<disk A:drivers1><Enter>"},
        {"Place SYSTEM diskette in A: - press ENTER", "<disk A:system><Enter>"},
        {"Place new SYSTEM working diskette in B: - press ENTER", "<disk B:system><Enter>"},
        {"Place DRIVERS I diskette in A: - press ENTER", "<disk A:drivers1><Enter>"},
        {"Place DRIVERS II diskette in A: - press ENTER", "<disk A:drivers2><Enter>"},
        {"Place ART diskette in A: - press ENTER", "<disk A:art><Enter>"},
        {"Place new ART working diskette in B: - press ENTER", "<disk B:art><Enter>"},
        {"Place GRAPHS diskette in A: - press ENTER", "<disk A:graphs><Enter>"},
        {"Place new GRAPHS working diskette in B: - press ENTER", "<disk B:graphs><Enter>"},
        {"Place LAYOUT diskette in A: - press ENTER", "<disk A:layout><Enter>"},
        {"Place new LAYOUT working diskette in B: - press ENTER", "<disk B:layout><Enter>"},
        {"Place WORDS diskette in A: - press ENTER", "<disk A:words><Enter>"},
        {"Place new WORDS working diskette in B: - press ENTER", "<disk B:words><Enter>"},
    };
    const std::string drives = "A=" + diskette_set() + ";B=" + blank_set;
    ASSERT_EQ(run("installer", dir_, "VRX_START_DRIVE=A", drives, pages + answer(prompts)), 0)
        << read_file(dir_ / "errors.txt");
    expect_prompts(prompts, 1);

    const std::pair<const char*, std::vector<std::string>> diskettes[] = {
        {"startup", {"roman.fnt", "sans.fnt", "script.fnt", "vrx.exe"}},
        {"system",
         {"cga.dd", "cgmin.dd", "cgmout.dd", "devices.$", "fonts.$", "lum.ct", "mouse.dd", "ovsystem", "qta_vdi.dd",
          "setup.$"}},
        {"art", {"ovart", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt"}},
        {"graphs", {"ovgraphs"}},
        {"layout", {"milotus.dd", "ovlayout"}},
        {"words", {"ovwords"}},
    };
    for (const auto& [name, files] : diskettes) EXPECT_EQ(files_in(work / name), files) << name;
    // Art without an input device brings the first; the setup says it is
    // a working-diskette system.
    EXPECT_EQ(read_file(work / "system" / "setup.$"),
              setup_text({{3, "1"}, {4, "1"}, {5, "1"}, {8, "1"}, {10, "48"}, {11, "36"}, {12, "24"}, {13, "8"},
                          {14, "10"}, {15, "1"}, {50, "1"}, {75, "1"}, {76, "3"}, {77, "1"}, {78, "45"},
                          {81, "Words"}, {82, "Graphs"}, {83, "Art"}, {87, "Layout"}, {88, "System"}, {92, "1"},
                          {97, "1"}}));
}

}  // namespace
