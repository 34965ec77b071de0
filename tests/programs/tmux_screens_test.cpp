// vrx in a real tmux under the terminal types users set there: a walk
// through the title screen, the System menu, two Setup pages, the
// file list, the palette editor and a help page, each screen compared cell
// for cell, glyph and colours, with the same screen read from video memory
// (the headless front-end's dump after the same keys). tmux is the judge:
// what it holds is what a user inside it sees, whatever the terminal type
// promised the program.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/terminal/terminal_caps.h"
#include "tests/harness/joined.h"
#include "tests/harness/screen_match.h"
#include "tests/harness/tmux_pane.h"
#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;
using vrx::test::joined;
using vrx::test::TmuxPane;
using vrx::test::VideoScreen;

// The walk: the keys of each step, in key script syntax, and the screen
// they lead to. Every step's screen is compared, so each step waits for
// the one before it to be drawn.
struct Step {
    const char* keys;
    const char* screen;
};
constexpr Step walk[] = {
    {"", "the title screen and the Programs menu"},
    {"s", "the System menu"},
    {"s", "Setup, its first page"},
    {"<PgDn>", "Setup, its page of devices"},
    {"<Esc>", "the System menu again"},
    {"u", "the Utilities menu"},
    {"f", "the file types"},
    {"<Enter>", "the file list"},
    {"<Down><F7>", "the file list, its cursor moved and a file marked"},
    {"<Esc>", "the Utilities menu again"},
    {"p", "the Palettes menu"},
    {"c", "the palette name asked for"},
    {"plan<Enter>", "the template question"},
    {"n", "the palette editor"},
    {"Quarterly review<Down>", "the palette editor, its description typed"},
    {"<F1>", "the palette editor's help page"},
    {"<Esc>", "the palette editor again"},
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The settings both runs share: no key script or screen folder of the
// caller's, no blinking, a disk that fills after 1,000 MB so the file list
// shows the same free space as in the pictures.
const std::vector<std::string> shared_environment = {
    "-u", "VRX_KEYS", "-u", "VRX_SCREENS", "-u", "VRX_FRONTEND", "-u", "VRX_BLINK", "-u", "COLORTERM",
    "VRX_BELL=off", "VRX_FAULTS=C:full-after=1048576000"};

class TmuxScreens : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string version;
        if (!TmuxPane::available(&version)) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
        std::string error;
        const std::optional<vrx::machine::TerminalCaps> caps = vrx::machine::caps_from_terminfo(GetParam(), false, error);
        if (!caps)
            GTEST_SKIP() << error << " (ncurses-term holds the entries that ncurses-base lacks)";
        eight_colours_ = !caps->direct_colour && caps->colours < 16;
        RecordProperty("tmux", version);
        char pattern[] = "/tmp/vrx-tmux-screens-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::string errors;
        ASSERT_TRUE(vrx::test::install_system(dir_ / "system", &errors)) << errors;
        // A user's files, so the file list has rows.
        std::ofstream(dir_ / "system" / "data" / "sales.wdf", std::ios::binary) << "x\r\n";
        std::ofstream(dir_ / "system" / "data" / "growth.gdf", std::ios::binary) << "10\r\n";
        // Each run on a copy of its own, file times kept.
        for (const char* copy : {"headless", "tmux"})
            ASSERT_EQ(std::system(joined("cp -a '", (dir_ / "system").string(), "' '", (dir_ / copy).string(), "'").c_str()), 0);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    static std::string vrx() { return (vrx::test::program_build_dir() / "vrx").string(); }

    // The screens of the walk as video memory holds them: the walk as a
    // key script on the headless front-end, a dump after each step.
    std::vector<VideoScreen> video_screens() const {
        std::string script;
        for (const Step& step : walk) script += joined("<wait>", step.keys, "<wait><dump>");
        std::ofstream(dir_ / "walk.keys") << script;
        fs::create_directory(dir_ / "screens");
        std::string command = joined("cd '", (dir_ / "headless").string(), "' && env");
        for (const std::string& word : shared_environment) command += joined(" '", word, "'");
        command += joined(" VRX_KEYS='", (dir_ / "walk.keys").string(), "' VRX_SCREENS='", (dir_ / "screens").string(),
                          "' '", vrx(), "' >/dev/null 2>'", (dir_ / "headless.log").string(), "'");
        const int status = std::system(command.c_str());
        // The script is used up at the last screen: the run ends there.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << slurp(dir_ / "headless.log");
        std::vector<VideoScreen> screens;
        for (size_t i = 1; i <= std::size(walk); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "screen-%03zu.txt", i);
            std::optional<VideoScreen> screen = vrx::test::read_screen_dump(slurp(dir_ / "screens" / name));
            EXPECT_TRUE(screen) << "no screen " << name;
            if (!screen) return {};
            screens.push_back(*screen);
        }
        return screens;
    }

    fs::path dir_;
    bool eight_colours_ = false;
};

TEST_P(TmuxScreens, EveryScreenIsWhatVideoMemoryHolds) {
    const std::vector<VideoScreen> video = video_screens();
    ASSERT_EQ(video.size(), std::size(walk));
    std::vector<std::string> command = {"env"};
    command.insert(command.end(), shared_environment.begin(), shared_environment.end());
    command.push_back(joined("TERM=", GetParam()));
    command.push_back(vrx());
    TmuxPane pane(command, (dir_ / "tmux").string());
    ASSERT_TRUE(pane.started());
    for (size_t i = 0; i < std::size(walk); ++i) {
        ASSERT_TRUE(pane.send_keys(walk[i].keys)) << walk[i].keys;
        // The walk goes on only from a screen that is right.
        ASSERT_TRUE(vrx::test::tmux_shows(pane, video[i], eight_colours_))
            << walk[i].screen << ", after the keys \"" << walk[i].keys << "\"";
    }
}

std::string term_name(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Terms, TmuxScreens,
                         ::testing::Values("xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color",
                                           "linux"),
                         term_name);

}  // namespace
