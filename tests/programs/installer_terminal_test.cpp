// The installer in a pseudo-terminal, as a user sees it: the terminal
// front-end's output read back through a terminal emulator, the keys
// typed as a terminal sends them, from the title to the last diskette.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/pty_program.h"
#include "tests/programs/one_folder_diskette.h"

namespace {

namespace fs = std::filesystem;

// Drives the installer program through a pseudo-terminal twice: once from a single folder serving
// as C: with the target on D:, once from a set of seven diskettes in A: with the target on C:. The
// fixture builds a temporary folder, start() launches the program, and each step then waits for
// text on a screen row before typing the next keys, so input never runs ahead of the screen. Both
// tests end by checking the exit status and then the files in the target folder. The programs and
// diskettes are looked up beside the running test binary, whatever the working directory.
fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }


// GoogleTest constructs a new fixture for each test, so the two installations share no folder or
// process.
class InstallerTerminalTest : public ::testing::Test {
protected:
    InstallerTerminalTest() {
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/vrx-installer-pty-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "target");
        // The build's diskettes are copied flat into one folder, so a file name found on two of
        // them would make the copy throw. The 15 device lines given here are padded with 105 blank
        // ones to reach 120.
        vrx::test::make_one_folder_diskette(
            dir_ / "diskettes", build_dir(),
            {"vrx.exe", "lum.ct", "qta_vdi.dd", "vga.dd", "cgmin.dd", "cgmout.dd", "mouse.dd", "roman.fnt",
             "milotus.dd", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt"},
            {"Devices", "", "DISPLAY", "vga.1", "PRINTER", "PLOTTER", "SPECIAL", "INPUT", "mouse.1", "META_IN",
             "cgmin.1", "META_OUT", "cgmout.1", "MODEM", "END"});
    }
    ~InstallerTerminalTest() override {
        installer_.reset();  // ended before its folders go
        fs::remove_all(dir_);
    }

    void start() { start("C=" + (dir_ / "diskettes").string() + ";D=" + (dir_ / "target").string(), "C"); }
    // Drives are written as letter=path and separated by semicolons; both settings reach the
    // installer through its environment.
    void start(const std::string& drives, const char* start_drive) {
        installer_.emplace((build_dir() / "installer").string(), (dir_ / "diskettes").string(),
                           std::vector<std::string>{"VRX_DRIVES=" + drives, std::string("VRX_START_DRIVE=") + start_drive});
        ASSERT_TRUE(installer_->started());
    }

    std::string row(int r) const {  // 1-based, the ASCII of the glyphs
        const std::string text = installer_->ascii_row(r, '#');
        // On a blank row find_last_not_of gives npos, and adding 1 wraps to 0, so the result is an
        // empty string. Trimming the padding lets tests compare a whole row with ==.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::string screen() const {
        std::string all;
        for (int r = 1; r <= 25; ++r) all += row(r) + "\n";
        return all;
    }

    bool pump_until(const std::function<bool()>& done) { return installer_->wait_until(done); }
    bool shows(int r, const std::string& text) {
        return pump_until([&] { return row(r).find(text) != std::string::npos; });
    }
    void type(const std::string& bytes) { ASSERT_TRUE(installer_->send(bytes)); }
    // The installer's exit status, once it has ended.
    void ends_with(int expected) {
        const int status = installer_->wait_exit();
        ASSERT_NE(status, -1) << "the installer has not ended";
        EXPECT_EQ(status, expected);
    }

    fs::path dir_;
    // Empty until start() runs; row(), screen(), type() and the waits dereference it, so start()
    // must come first.
    std::optional<vrx::test::PtyProgram> installer_;
};

TEST_F(InstallerTerminalTest, InstallsByKeysOntoAnEmptyDrive) {
    start();
    const std::string page_down = "\x1b[6~", del = "\x1b[3~", f10 = "\x1b[21~";
    ASSERT_TRUE(shows(23, "Press any key to begin")) << screen();
    EXPECT_NE(row(8).find("VORALIN GRAPHICS SYSTEM"), std::string::npos) << screen();
    type(" ");
    ASSERT_TRUE(shows(2, "What to install")) << screen();
    type(page_down);
    ASSERT_TRUE(shows(2, "Drives")) << screen();
    // The keys go in one write; waiting for D on row 9 confirms the field took it before F10 is
    // sent.
    type("\r" + del + "D");
    ASSERT_TRUE(shows(9, "(C for a fixed disk): D")) << screen();
    type(f10);
    for (const char* prompt : {"Press ENTER to begin", "Place DRIVERS I diskette in C: - press ENTER",
                               "Place DRIVERS II diskette in C: - press ENTER", "Place ART diskette in C: - press ENTER",
                               "Place GRAPHS diskette in C: - press ENTER", "Place LAYOUT diskette in C: - press ENTER",
                               "Place WORDS diskette in C: - press ENTER"}) {
        // The whole row must match, so each Enter answers its own prompt and not the one before,
        // still on screen.
        ASSERT_TRUE(pump_until([&] { return row(23) == prompt; })) << prompt << "\n" << screen();
        type("\r");
    }
    ASSERT_TRUE(shows(23, "System installed successfully")) << screen();
    // An ASSERT inside a helper leaves only that helper; this wrapper stops the test too, so files
    // are not checked while the installer may still be running.
    ASSERT_NO_FATAL_FAILURE(ends_with(0));
    for (const char* name : {"vrx.exe", "setup.$", "vga.dd", "mouse.dd", "ovart", "ovwords"})
        EXPECT_TRUE(fs::exists(dir_ / "target" / name)) << name;
}

// The build's diskettes in A:, a diskette set, changed with the terminal's
// diskette key at each prompt, onto an empty C:.
TEST_F(InstallerTerminalTest, ChangesTheDistributionDiskettesWithTheDisketteKey) {
    std::string set;
    // Joins the paths with a bar between them and none in front. The order sets the numbers used
    // below: system is 1, drivers1 is 2, words is 7.
    for (const char* disk : {"system", "drivers1", "drivers2", "art", "graphs", "layout", "words"})
        set += (set.empty() ? "" : "|") + (build_dir() / "diskettes" / disk).string();
    start("C=" + (dir_ / "target").string() + ";A=" + set, "A");
    // Two literals, since in one the d would be read as a further hex digit of the escape.
    const std::string f10 = "\x1b[21~", diskette_key = "\x1d" "d";
    ASSERT_TRUE(shows(23, "Press any key to begin")) << screen();
    type(" ");
    ASSERT_TRUE(shows(2, "What to install")) << screen();
    type(f10);
    ASSERT_TRUE(pump_until([&] { return row(23) == "Press ENTER to begin"; })) << screen();
    type("\r");
    // Prompt, the diskette's number in the set, and what the key's line
    // says once it is chosen.
    const std::tuple<const char*, const char*, const char*> changes[] = {
        {"Place DRIVERS I diskette in A: - press ENTER", "2", "put in drivers1 (2 of 7)?"},
        {"Place DRIVERS II diskette in A: - press ENTER", "3", "put in drivers2 (3 of 7)?"},
        {"Place ART diskette in A: - press ENTER", "4", "put in art (4 of 7)?"},
        {"Place GRAPHS diskette in A: - press ENTER", "5", "put in graphs (5 of 7)?"},
        {"Place LAYOUT diskette in A: - press ENTER", "6", "put in layout (6 of 7)?"},
        {"Place WORDS diskette in A: - press ENTER", "7", "put in words (7 of 7)?"}};
    // For DRIVERS II, for example, typing 3 must bring up "put in drivers2 (3 of 7)?" on row 25
    // before Enter confirms the change.
    for (const auto& change : changes) {
        // Named copies: a lambda may not capture a structured binding under every compiler.
        const std::string prompt = std::get<0>(change), number = std::get<1>(change), chosen = std::get<2>(change);
        ASSERT_TRUE(pump_until([&] { return row(23) == prompt; })) << prompt << "\n" << screen();
        type(diskette_key);
        ASSERT_TRUE(shows(25, "A: holds")) << screen();
        type(number);
        ASSERT_TRUE(shows(25, chosen)) << screen();
        type("\r");
        // The program's screen is back, the prompt still waiting.
        ASSERT_TRUE(pump_until([&] { return row(25).find("A:") == std::string::npos && row(23) == prompt; }))
            << screen();
        // The earlier Enter confirmed the diskette change; this one answers the installer's own
        // prompt.
        type("\r");
    }
    ASSERT_TRUE(shows(23, "System installed successfully")) << screen();
    ASSERT_NO_FATAL_FAILURE(ends_with(0));
    for (const char* name : {"vrx.exe", "ovsystem", "setup.$", "cga.dd", "mouse.dd", "roman.fnt", "ovart",
                             "rm124551.fnt", "ovgraphs", "milotus.dd", "ovwords"})
        EXPECT_TRUE(fs::exists(dir_ / "target" / name)) << name;
}

}  // namespace
