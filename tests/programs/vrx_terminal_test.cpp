// vrx as a user has it: started in a real terminal (a pseudo-terminal read
// back through a terminal emulator), the keys typed as the terminal sends
// them. Start-up and quit, a walk through the menus, Setup saved with F10,
// a file copy, a palette made and activated, Ctrl-C, also in a printout
// waiting for its printer, a window made too small and large again,
// Ctrl-Z with the shell's fg, and the drawing loaded only for a picture.
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/drivers/cgm.h"
#include "tests/harness/pty_program.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;
using vrx::test::PtyProgram;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// What an xterm sends for the keys used here.
constexpr std::string_view esc = "\x1b", down = "\x1b[B", f7 = "\x1b[18~", f8 = "\x1b[19~", f10 = "\x1b[21~";
constexpr std::string_view ctrl_c = "\x03", ctrl_z = "\x1a";

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line n (from 0) of a text file whose lines end in CR LF.
std::string line_of(const fs::path& path, int n) {
    std::istringstream in(slurp(path));
    std::string line;
    for (int i = 0; i <= n; ++i) std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

class VrxTerminal : public ::testing::Test {
protected:
    VrxTerminal() {
        char pattern[] = "/tmp/vrx-terminal-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::string errors;
        EXPECT_TRUE(vrx::test::install_system(dir_, &errors)) << errors;
    }
    ~VrxTerminal() override { fs::remove_all(dir_); }

    std::string vrx() const { return (build_dir() / "vrx").string(); }

    // Keys, then the text the menu row (24, or the message row 23 for
    // the menus shown there) shows for them.
    static void menu(PtyProgram& p, std::string_view keys, const std::string& shown, int row = 24) {
        p.send(keys);
        ASSERT_TRUE(p.wait_for_row(row, shown)) << "after " << keys << "\n" << p.screen();
    }
    static void started(PtyProgram& p) {
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.wait_for_row(24, "Programs:  Words  Graphs  Art  Layout  System")) << p.screen();
    }
    // Esc through the menus named, each on the menu row in turn, to the
    // Programs menu; then the quit, and the terminal given back.
    static void quit_through(PtyProgram& p, std::initializer_list<const char*> menus) {
        for (const char* shown : menus) menu(p, esc, shown);
        ASSERT_TRUE(p.wait_for_row(24, "Programs:")) << p.screen();
        p.send(esc);
        ASSERT_TRUE(p.wait_for("Do you wish to quit? (Y or N)")) << p.screen();
        p.send("y");
        EXPECT_EQ(p.wait_exit(), 0);
        EXPECT_FALSE(p.alternate_screen()) << "the terminal is not given back";
    }

    fs::path dir_;
};

TEST_F(VrxTerminal, StartsWithTheTitleAndTheProgramsMenuAndQuits) {
    PtyProgram p(vrx(), dir_.string());
    started(p);
    EXPECT_NE(p.screen().find("VORALIN GRAPHICS SYSTEM"), std::string::npos) << p.screen();
    EXPECT_TRUE(p.wait_for_row(25, "File: (none)")) << p.screen();
    EXPECT_TRUE(p.alternate_screen());
    // No to the quit question keeps the menu.
    p.send(esc);
    ASSERT_TRUE(p.wait_for("Do you wish to quit? (Y or N)")) << p.screen();
    menu(p, "n", "Programs:");
    quit_through(p, {});
}

// Each menu of the System program, and a program run from its overlay.
TEST_F(VrxTerminal, MenuWalk) {
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:  Communications  Output  Projects  Setup  Utilities");
    menu(p, "u", "Utilities:  Files  Macros  Palettes");
    menu(p, "f", "File type:  All  Definition  Image  Project  Other  Specify", 23);
    menu(p, "o", "Other types:  Data  Library  Palette  Macro  Backup  .$", 23);
    p.send(esc);
    ASSERT_TRUE(p.wait_until([&] { return p.row(23).find("Other types:") == std::string::npos; })) << p.screen();
    menu(p, "m", "Macros:  Activate  Create  Deactivate  Edit  Printout  Remove");
    menu(p, esc, "Utilities:");
    menu(p, "p", "Palettes:  Activate  Create  Deactivate  Edit  Printout  Remove");
    menu(p, esc, "Utilities:");
    menu(p, esc, "System:");
    menu(p, esc, "Programs:");
    // Words runs from its overlay file; Esc takes it back to the menu.
    menu(p, "w", "Words:  Create  Edit  Show  Print  Image  Select option  Exit");
    menu(p, esc, "Programs:  Words");
    quit_through(p, {});
}

TEST_F(VrxTerminal, SetupSavedWithF10IsTheNextStartsSetup) {
    {
        PtyProgram p(vrx(), dir_.string());
        started(p);
        menu(p, "\r", "System:");
        p.send("s");
        // The installer wrote the data directory as typed, without its backslash.
        ASSERT_TRUE(p.wait_for("Data directory:    c:\\data_")) << p.screen();
        p.send(down);
        p.send("c:\\work\\\r");
        ASSERT_TRUE(p.wait_for("Data directory:    c:\\work\\")) << p.screen();
        menu(p, f10, "System:");
        EXPECT_EQ(line_of(dir_ / "setup.$", 9), "c:\\work\\");
        quit_through(p, {"Programs:"});
    }
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:");
    p.send("s");
    ASSERT_TRUE(p.wait_for("Data directory:    c:\\work\\")) << p.screen();
    menu(p, esc, "System:");
    quit_through(p, {"Programs:"});
}

TEST_F(VrxTerminal, FileCopyInTheUtilities) {
    const std::string bytes = "a palette's bytes\r\n";
    std::ofstream(dir_ / "data" / "plan.pal", std::ios::binary) << bytes;
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:");
    menu(p, "u", "Utilities:");
    menu(p, "f", "File type:", 23);
    p.send("a");
    ASSERT_TRUE(p.wait_for_row(24, "Files:  Copy")) << p.screen();
    ASSERT_TRUE(p.wait_for("plan")) << p.screen();
    p.send(f7);  // mark the highlighted entry
    p.send("c");
    ASSERT_TRUE(p.wait_for_row(23, "Enter file specification -")) << p.screen();
    p.send("*.bak\r");
    // The list is built again, with the copy in it.
    ASSERT_TRUE(p.wait_for(" bak ")) << p.screen();
    EXPECT_EQ(slurp(dir_ / "data" / "plan.bak"), bytes);
    EXPECT_EQ(slurp(dir_ / "data" / "plan.pal"), bytes);
    quit_through(p, {"Utilities:", "System:", "Programs:"});
}

// The inotify watches a process holds (/proc/PID/fdinfo).
int watches_of(pid_t pid) {
    const fs::path process = "/proc/" + std::to_string(pid);
    int watches = 0;
    std::error_code error;
    for (const fs::directory_entry& fd : fs::directory_iterator(process / "fd", error)) {
        if (fs::read_symlink(fd.path(), error).string() != "anon_inode:inotify") continue;
        std::ifstream info(process / "fdinfo" / fd.path().filename());
        for (std::string line; std::getline(info, line);) watches += line.starts_with("inotify wd:");
    }
    return watches;
}

// The file list's directories are watched while it is built; once the
// program has waited a while for a key, it holds no watch, so its end
// waits on nothing in the kernel.
TEST_F(VrxTerminal, AProgramWaitingForAKeyHoldsNoDirectoryWatches) {
    std::ofstream(dir_ / "data" / "plan.pal", std::ios::binary) << "a palette\r\n";
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:");
    menu(p, "u", "Utilities:");
    menu(p, "f", "File type:", 23);
    p.send("a");
    ASSERT_TRUE(p.wait_for_row(24, "Files:  Copy")) << p.screen();
    ASSERT_TRUE(p.wait_for("plan")) << p.screen();
    EXPECT_TRUE(p.wait_until([&] { return watches_of(p.pid()) == 0; }, std::chrono::seconds(5)))
        << watches_of(p.pid()) << " watches held";
    quit_through(p, {"Utilities:", "System:", "Programs:"});
}

TEST_F(VrxTerminal, PaletteMadeOnItsPagesAndActivated) {
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:");
    menu(p, "u", "Utilities:");
    menu(p, "p", "Palettes:");
    p.send("c");
    ASSERT_TRUE(p.wait_for_row(23, "Enter palette name -")) << p.screen();
    p.send("sunset\r");
    ASSERT_TRUE(p.wait_for("Do you wish to use a template?")) << p.screen();
    p.send("n");
    ASSERT_TRUE(p.wait_for("Palette page 1 of 2")) << p.screen();
    p.send("Evening\r7");
    ASSERT_TRUE(p.wait_for("Description:  Evening")) << p.screen();
    menu(p, f10, "Palettes:");
    EXPECT_EQ(line_of(dir_ / "data" / "sunset.pal", 1), "Evening");
    EXPECT_EQ(line_of(dir_ / "data" / "sunset.pal", 2), "7");
    p.send("a");
    ASSERT_TRUE(p.wait_for_row(23, "Enter palette name -")) << p.screen();
    p.send("sunset\r");
    ASSERT_TRUE(p.wait_for_row(25, "Palette: sunset")) << p.screen();
    quit_through(p, {"Utilities:", "System:", "Programs:"});
}

// Ctrl-C is Ctrl-Break for the programs: it never ends vrx.
TEST_F(VrxTerminal, CtrlCDoesNotEndTheProgram) {
    PtyProgram p(vrx(), dir_.string());
    started(p);
    p.send(ctrl_c);
    menu(p, "\r", "System:");
    p.send(ctrl_c);
    menu(p, "u", "Utilities:");
    EXPECT_EQ(p.screen().find("^C"), std::string::npos) << p.screen();
    quit_through(p, {"System:", "Programs:"});
}

// A printout to a printer that is not there waits a minute before it
// asks; Ctrl-C (Ctrl-Break) ends the wait at once, and the printout with
// it: the Files menu is back, with no question.
TEST_F(VrxTerminal, CtrlCEndsAPrintoutThatWaitsForThePrinter) {
    std::ofstream(dir_ / "data" / "plan.pal") << "a file to list\r\n";
    PtyProgram p(vrx(), dir_.string(), {"VRX_LPT1="});
    started(p);
    menu(p, "\r", "System:");
    menu(p, "u", "Utilities:");
    menu(p, "f", "File type:", 23);
    p.send("a");
    ASSERT_TRUE(p.wait_for_row(24, "Files:  Copy")) << p.screen();
    p.send("p");
    ASSERT_TRUE(p.wait_for_row(23, "Press ENTER to begin printing, or ESC to cancel")) << p.screen();
    menu(p, "\r", "Printing ...", 23);
    p.send(ctrl_c);
    ASSERT_TRUE(p.wait_until([&] { return p.row(23).find_first_not_of(' ') == std::string::npos; },
                             std::chrono::seconds(3)))
        << "still waiting after Ctrl-C:\n" << p.screen();
    EXPECT_TRUE(p.wait_for_row(24, "Files:  Copy")) << p.screen();
    quit_through(p, {"Utilities:", "System:", "Programs:"});
}

// Too small a window asks for room; the right size has the screen back.
TEST_F(VrxTerminal, AWindowTooSmallAsksForRoomAndTheScreenComesBack) {
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:");
    p.resize(20, 60);
    ASSERT_TRUE(p.wait_for("at least 80 x 25")) << p.screen();
    p.resize(25, 80);
    ASSERT_TRUE(p.wait_for_row(24, "System:  Communications")) << p.screen();
    EXPECT_EQ(p.screen().find("at least 80 x 25"), std::string::npos) << p.screen();
    ASSERT_TRUE(p.wait_for("VORALIN GRAPHICS SYSTEM")) << p.screen();
    menu(p, "u", "Utilities:");
    quit_through(p, {"System:", "Programs:"});
}

// Ctrl-Z gives the terminal back and stops; fg draws the screen again and
// the keys go on where they were.
TEST_F(VrxTerminal, SuspendedWithCtrlZAndResumed) {
    PtyProgram p(vrx(), dir_.string());
    started(p);
    menu(p, "\r", "System:");
    p.send(ctrl_z);
    ASSERT_TRUE(p.wait_stopped()) << p.screen();
    EXPECT_FALSE(p.alternate_screen());
    p.resume();
    ASSERT_TRUE(p.wait_until([&] { return p.alternate_screen(); })) << p.screen();
    ASSERT_TRUE(p.wait_for_row(24, "System:  Communications")) << p.screen();
    menu(p, "u", "Utilities:");
    quit_through(p, {"System:", "Programs:"});
}

// Whether the process has a file mapped whose name holds `name`
// (/proc/PID/maps).
bool maps_file(pid_t pid, std::string_view name) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// An image in the data directory, its title in the middle.
void write_image(const fs::path& system, const std::string& title) {
    using namespace vrx::drivers;
    Picture picture;
    picture.colours = {{0, 0, 170}, {255, 255, 85}};
    picture.elements = {TextColour{1}, CharacterHeight{400},
                        TextAlignment{HorizontalAlign::centre, VerticalAlign::half}, Text{{4000, 3000}, title}};
    const std::vector<uint8_t> bytes = write_cgm(picture);
    std::ofstream(system / "data" / "title.cgm", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// System, Output, Screen of the images marked in the file list: all of them.
void output_to_screen(PtyProgram& p) {
    p.send("\r");
    ASSERT_TRUE(p.wait_for_row(24, "System:")) << p.screen();
    p.send("o");
    ASSERT_TRUE(p.wait_for_row(24, "Output:  Screen  Printer  File")) << p.screen();
    p.send("s");
    ASSERT_TRUE(p.wait_for_row(24, "Images of:")) << p.screen();
    p.send("l");
    ASSERT_TRUE(p.wait_for("title")) << p.screen();
    p.send(f8);
    p.send(f10);
}

// A start maps neither the drawing module nor cairo; the first picture
// shown loads both.
TEST_F(VrxTerminal, TheDrawingIsLoadedOnlyWhenAPictureIsShown) {
    write_image(dir_, "DRAWN ON DEMAND");
    PtyProgram p(vrx(), dir_.string());
    started(p);
    EXPECT_FALSE(maps_file(p.pid(), "vrx-drawing.so"));
    EXPECT_FALSE(maps_file(p.pid(), "libcairo"));
    output_to_screen(p);
    ASSERT_TRUE(p.wait_for("DRAWN ON DEMAND")) << p.screen();
    EXPECT_TRUE(maps_file(p.pid(), "vrx-drawing.so"));
    EXPECT_TRUE(maps_file(p.pid(), "libcairo"));
    p.send(" ");
    ASSERT_TRUE(p.wait_for_row(24, "Output:  Screen")) << p.screen();
    quit_through(p, {"System:", "Programs:"});
}

// A program without its drawing module says so where the picture would
// be, and goes on.
TEST_F(VrxTerminal, AMissingDrawingModuleIsToldAndTheProgramGoesOn) {
    write_image(dir_, "NEVER DRAWN");
    char pattern[] = "/tmp/vrx-no-drawing-XXXXXX";
    const fs::path alone = mkdtemp(pattern);
    std::error_code linked;
    fs::create_hard_link(vrx(), alone / "vrx", linked);
    if (linked) fs::copy_file(vrx(), alone / "vrx");
    {
        PtyProgram p((alone / "vrx").string(), dir_.string());
        started(p);
        output_to_screen(p);
        ASSERT_TRUE(p.wait_for("Unable to load the drawing library vrx-drawing.so")) << p.screen();
        EXPECT_EQ(p.screen().find("NEVER DRAWN"), std::string::npos);
        p.send(" ");
        ASSERT_TRUE(p.wait_for_row(24, "Output:  Screen")) << p.screen();
        quit_through(p, {"System:", "Programs:"});
    }
    fs::remove_all(alone);
}

}  // namespace
