// The diskette line: what it says and what its keys do to the drive.
#include "platform/terminal/diskette_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/frontend/headless_frontend.h"
#include "platform/machine.h"
#include "platform/terminal/screen_writer.h"

namespace vrx::machine {
namespace {

namespace fs = std::filesystem;

// Sends 16-bit key words to the diskette chooser and checks its text and the diskette each drive
// ends up with. The tests open the chooser on a machine's diskettes, pass keys one at a time, then
// read back the line and the inserted index. Arrows, digits and Tab only move the choice; Enter
// puts it in, and a failed insert keeps the line open with the reason.
constexpr uint16_t enter = 0x1C0D, esc = 0x011B, tab = 0x0F09, left = 0x4B00, right = 0x4D00;
const std::string long_name = "a-diskette-with-a-folder-name-far-longer-than-the-line-has-room-for";

// A: takes "system", "drivers1" and one with a long name; B: takes
// "blank1" and "blank2".
class Chooser : public ::testing::Test {
protected:
    // The process id keeps test programs that run side by side out of each other's folders.
    // config() runs while m is still being built and uses dir alone, so dir has to stay declared
    // before m.
    Chooser() : dir(fs::temp_directory_path() / ("vrx-chooser-" + std::to_string(::getpid()))),
                m(config(), std::make_unique<HeadlessFrontend>()) {}
    ~Chooser() override { fs::remove_all(dir); }
    // Makes the folders before the Machine is built from them. C: maps their parent; index 0 of
    // each list is also its drive's first diskette, so a chooser opened at once shows "system (1
    // of 3)".
    Config config() {
        std::vector<std::string> a, b;
        for (const std::string& name : {std::string("system"), std::string("drivers1"), long_name})
            a.push_back((dir / name).string());
        for (const char* name : {"blank1", "blank2"}) b.push_back((dir / name).string());
        for (const auto& d : a) fs::create_directories(d);
        for (const auto& d : b) fs::create_directories(d);
        Config c;
        c.drives = {{'C', dir.string()}, {'A', a[0], a}, {'B', b[0], b}};
        return c;
    }
    // A failed ASSERT returns from this helper only; the calling test runs on.
    void put_in(char drive, size_t index) {
        std::string error;
        ASSERT_TRUE(m.diskettes.insert(drive, index, error)) << error;
    }
    std::string line() const { return chooser.line(m.diskettes); }

    fs::path dir;
    Machine m;
    DisketteChooser chooser;
};

TEST_F(Chooser, KeysChooseAndEnterPutsTheDisketteIn) {
    struct Case { const char* what; std::vector<uint16_t> keys; char drive; size_t inserted; };
    // From index 0 of 3, Left twice goes 0, 2, 1, so it proves the wrap. '3' counts from one and
    // means index 2; '9' has no diskette and leaves the choice at 0.
    const Case cases[] = {
        {"next", {right, enter}, 'A', 1},
        {"back round from the first", {left, left, enter}, 'A', 1},
        {"by number", {'3', enter}, 'A', 2},
        {"a number past the last", {'9', enter}, 'A', 0},
        {"Esc keeps the drive as it was", {right, esc}, 'A', 0},
        {"Tab: the next drive", {tab, right, enter}, 'B', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one machine, so without this reset an earlier Enter would decide where
        // the next case starts.
        put_in('A', 0);
        put_in('B', 0);
        chooser.open(m.diskettes);
        ASSERT_TRUE(chooser.active());
        for (uint16_t k : c.keys) chooser.key(m.diskettes, k);
        EXPECT_FALSE(chooser.active());
        EXPECT_EQ(m.diskettes.inserted(c.drive), c.inserted);
    }
}

TEST_F(Chooser, LineSaysWhatIsInTheDriveAndAlwaysFitsTheRow) {
    const std::string hints = "  \x1b\x1a choose  Enter change  Esc keep  Tab drive";
    chooser.open(m.diskettes);
    // Padding with 80 blanks and cutting at 80 gives a full row for any text: here 25 columns of
    // state and 46 of hints, then 9 blanks.
    EXPECT_EQ(line(), (" A: holds system (1 of 3)" + hints + std::string(80, ' ')).substr(0, 80));
    chooser.key(m.diskettes, right);
    EXPECT_EQ(line(), (" A: put in drivers1 (2 of 3)?" + hints + std::string(80, ' ')).substr(0, 80));
    chooser.key(m.diskettes, right);
    // The fixed text takes 11 + 10 + 46 = 67 columns, which leaves 13 for the 67-character name.
    const std::string cut = line();
    ASSERT_EQ(cut.size(), 80u);
    EXPECT_TRUE(cut.ends_with(" (3 of 3)?" + hints)) << "the name gives way, never the rest: " << cut;
    EXPECT_TRUE(cut.starts_with(" A: put in a-diskette")) << cut;

    ScreenImage image;
    // A row is 80 pairs of character and attribute bytes, so row 24 starts at 24 * 160. The 'x'
    // shows that the line's leading blank is really written over what was there.
    image.cells[24 * 160] = 'x';
    chooser.draw_over(m.diskettes, image);
    EXPECT_EQ(image.cells[24 * 160], ' ');
    EXPECT_EQ(image.cells[24 * 160 + 2], 'A');
    EXPECT_EQ(image.cells[24 * 160 + 3], 0x70);
    EXPECT_EQ(image.cells[23 * 160], 0) << "only the last row";
}

TEST_F(Chooser, AFolderGoneSaysSoAndLeavesTheDriveAsItWas) {
    chooser.open(m.diskettes);
    chooser.key(m.diskettes, right);
    // The folder goes after the choice is made, so the failure comes from Enter.
    fs::remove_all(dir / "drivers1");
    chooser.key(m.diskettes, enter);
    ASSERT_TRUE(chooser.active()) << "the line stays to say why";
    EXPECT_TRUE(line().starts_with(" Drive A: drivers1 cannot be put in (its folder cannot be used).  Any key"))
        << line();
    EXPECT_EQ(m.diskettes.inserted('A'), 0u);
    chooser.key(m.diskettes, 'x');
    EXPECT_FALSE(chooser.active());
}

TEST(ChooserWithoutDiskettes, SaysHowToMapADriveThatTakesThem) {
    Config config;
    config.drives = {{'C', fs::temp_directory_path().string()}};
    Machine m(config, std::make_unique<HeadlessFrontend>());
    DisketteChooser chooser;
    chooser.open(m.diskettes);
    EXPECT_TRUE(chooser.line(m.diskettes).starts_with(" No drive takes diskettes (VRX_DRIVES maps one as A=DIR1|DIR2)."))
        << chooser.line(m.diskettes);
    // The sentence above fills 63 columns, leaving 17 for this hint.
    EXPECT_NE(chooser.line(m.diskettes).find("Any key"), std::string::npos) << "not cut off at column 80";
    chooser.key(m.diskettes, enter);
    EXPECT_FALSE(chooser.active());
}

}  // namespace
}  // namespace vrx::machine
