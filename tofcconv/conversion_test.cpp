// The converter on a headless machine: keys typed into its dialogue, the
// TOFC files it leaves, the screen and the beeps.
#include "tofcconv/conversion.h"

#include <gtest/gtest.h>

#include "tests/harness/stop_walk.h"
#include "tests/harness/test_waits.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/screen_text.h"
#include "platform/dos/swap_note.h"
#include "platform/machine.h"
#include "tofcconv/text_screen.h"

namespace vrx::tofcconv {
namespace {

namespace fs = std::filesystem;

// Runs the converter on a headless machine whose C and A drives are temporary host directories,
// then checks the files, the screen and the beeps it leaves. The free functions build project text
// and the expected records byte for byte. The fixture types a key script into tofcconv_main and
// captures the screen once the script is used up. A test writes its input files, calls run, and
// reads the results back from the host side. The later tests lay out the disk of a stopped run, or
// halt the program at a chosen DOS call, and then run it again.
std::string read_file(const fs::path& p) { return test::read_whole_file(p); }

// Compares names in upper case, because the host may spell a DOS name in any case; upper_name must
// already be upper case. A directory that can't be read gives an empty path, as a missing file
// does, since the error goes to ec instead of being thrown.
fs::path find_upper(const fs::path& dir, const std::string& upper_name) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string n = e.path().filename().string();
        for (char& c : n) c = char(std::toupper(uint8_t(c)));
        if (n == upper_name) return e.path();
    }
    return {};
}

// The names in a directory, upper-cased and sorted.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    // No error code is passed here, so a missing directory throws and fails the test, where
    // find_upper would report nothing found.
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        for (char& c : n) c = char(std::toupper(uint8_t(c)));
        names.push_back(n);
    }
    // A directory is iterated in no fixed order; sorting lets callers compare with a plain list.
    std::sort(names.begin(), names.end());
    return names;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A project of 283 lines: three header lines, then 140 name and
// description pairs, pair i taken from pairs[i] (empty beyond them).
std::string project_text(const Pairs& pairs, int line_count = 283) {
    std::vector<std::string> lines{"header 1", "header 2", "header 3"};
    for (int i = 0; i < 140; ++i) {
        lines.push_back(size_t(i) < pairs.size() ? pairs[size_t(i)].first : "");
        lines.push_back(size_t(i) < pairs.size() ? pairs[size_t(i)].second : "");
    }
    // Cuts or pads at the end only: 282 drops the description line of the last pair and leaves the
    // other lines as they are.
    lines.resize(size_t(line_count));
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Spells the layout out separately from make_tofc_record, so that a change of the format there
// shows up here. The name fills 8 columns, the fixed part 12 and the description 40, which makes
// 60, or 62 bytes with CR LF. Longer input would be cut silently, so callers keep within 8 and 40
// characters.
std::string record(const std::string& name, const std::string& description) {
    std::string r = name;
    r.resize(8, ' ');
    r += ".gpcimage   " + description;
    r.resize(60, ' ');
    return r + "\r\n";
}

// Numbered from 1, so that a lost, doubled or reordered record shows in a comparison. Five records
// make 310 bytes.
std::string old_records(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += record("OLD" + std::to_string(i), "kept " + std::to_string(i));
    return text;
}

// Gives each test its own pair of drives and a machine on them. Tests that loop over cases call
// TearDown and SetUp themselves to start again from empty drives.
class Converter : public ::testing::Test {
protected:
    fs::path base, c_dir, a_dir;
    std::unique_ptr<machine::Machine> m;
    // Borrowed: the machine owns the front end, so this pointer is good only until the machine is
    // reset, and start_machine sets it anew.
    machine::HeadlessFrontend* keys = nullptr;
    // The screen (raw bytes) and its attributes when the script was used up.
    std::vector<std::string> prompt_screen, prompt_attributes;

    void SetUp() override {
        std::string test_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test_name.begin(), test_name.end(), '/', '-');  // a parameter's name
        // The process id and the test's name keep test processes running side by side out of each
        // other's directories.
        base = fs::temp_directory_path() / ("vrx-tofc-" + std::to_string(getpid()) + "-" + test_name);
        // Clears what a killed process with the same id and test may have left, which would
        // otherwise count as files on the drives.
        fs::remove_all(base);
        c_dir = base / "c";
        a_dir = base / "a";
        fs::create_directories(c_dir / "SHOW");
        fs::create_directories(a_dir);
        start_machine();
    }
    // A new machine on the same drives, as when the program is run again.
    void start_machine() {
        // The old machine is destroyed before the new one is built, so two never stand on the same
        // directories at once.
        m.reset();
        machine::Config config;
        config.drives = {{'C', c_dir.string()}, {'A', a_dir.string()}};
        config.frontend = machine::FrontendKind::headless;
        auto frontend = std::make_unique<machine::HeadlessFrontend>();
        // Must be taken before the move below, which leaves frontend empty.
        keys = frontend.get();
        m = std::make_unique<machine::Machine>(config, std::move(frontend));
        ASSERT_TRUE(m->ok()) << m->error();
        for (const machine::DriveMapping& drive : config.drives) m->dos.keep_durability_journal(drive.letter);
        m->clock.set_manual(0, 1);  // every read of the clock is a tick later: waits end at once
    }
    void TearDown() override {
        // The machine goes first, while the directories it works on still exist.
        m.reset();
        fs::remove_all(base);
    }

    void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

    // Types the script; when it is used up the screen is kept and the
    // operator's keys follow. Gives the program's status (3: it waited with
    // nothing left to type).
    int run(const std::string& script, const std::string& then = "", std::vector<std::string> args = {}) {
        std::string error;
        EXPECT_TRUE(keys->push_script(script, error)) << error;
        // The operator acts once: a later call neither types again nor replaces the captured
        // screen, so a program that waits for more keys than it was given comes to a halt instead
        // of looping.
        bool operator_used = false;
        keys->set_operator([&, then](machine::Machine& machine) {
            if (operator_used) return;
            operator_used = true;
            prompt_screen.clear();
            for (int row = 0; row < 25; ++row) prompt_screen.push_back(machine::screen_row_bytes(machine, row));
            prompt_attributes = machine::screen_attributes(machine);
            std::string e;
            EXPECT_TRUE(keys->push_script(then, e)) << e;
        });
        std::vector<char*> argv{const_cast<char*>("tofcconv")};
        // These pointers reach into args, which is a copy held by this call and must not grow
        // after this.
        for (auto& a : args) argv.push_back(a.data());
        m->start();
        try {
            return tofcconv_main(*m, int(argv.size()), argv.data());
        } catch (const machine::MachineHalt& halt) {
            return halt.exit_status;
        }
    }
    // A missing file gives a marker text rather than an empty string, so it can't be confused with
    // a TOFC file of no bytes.
    std::string tofc(const fs::path& dir) {
        fs::path p = find_upper(dir, "TOFC");
        return p.empty() ? "<no TOFC>" : read_file(p);
    }
    // The status box is on row 20 counted from 1, index 19 here. If no screen was captured the row
    // is empty, so a search in it fails instead of reading past the end.
    std::string status_row() const { return prompt_screen.size() > 19 ? prompt_screen[19] : ""; }
    // Counts only tones with the converter's own divisor; a tone of another pitch doesn't count.
    int beeps() const {
        int n = 0;
        for (const auto& t : m->ports.tones()) n += t.divisor == beep_divisor;
        return n;
    }
};

// The third pair has a description but no name and must leave no gap between its neighbours.
// Commas and quotes have to come through as plain text. The final blank is the operator's key,
// typed after the screen with the success message was captured.
TEST_F(Converter, FilledPairsBecomeRecordsAndEmptyPairsAreSkipped) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}, {"COSTS", "Costs, by quarter"}, {"", "orphan"},
                                            {"RESULT", "\"Results\""}}));
    EXPECT_EQ(run("plan<Enter>C:<Enter>O<Enter>", " "), 0);
    EXPECT_EQ(tofc(c_dir), record("PLAN", "Sales") + record("COSTS", "Costs, by quarter") +
                               record("RESULT", "\"Results\""));
    EXPECT_NE(status_row().find("TOFC Conversion Successful ! ! !"), std::string::npos) << status_row();
}

// Three bare Enters accept the values given on the command line. The directory must then hold TOFC
// alone, so neither the temporary file nor a note stays behind.
TEST_F(Converter, CommandLineFillsTheFieldsAndAppends) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    write(c_dir / "SHOW" / "TOFC", old_records(5));
    EXPECT_EQ(run("<Enter><Enter><Enter>", " ", {"PLAN", "C:\\SHOW", "/A"}), 0);
    EXPECT_EQ(tofc(c_dir / "SHOW"), old_records(5) + record("PLAN", "Sales"));
    EXPECT_EQ(names_in(c_dir / "SHOW"), std::vector<std::string>{"TOFC"});
}

TEST_F(Converter, OverwriteKeepsOnlyTheProjectsRecords) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    write(c_dir / "SHOW" / "TOFC", old_records(5));
    EXPECT_EQ(run("<Enter><Enter><Enter>", " ", {"PLAN", "C:\\SHOW", "/O"}), 0);
    EXPECT_EQ(tofc(c_dir / "SHOW"), record("PLAN", "Sales"));
}

// The mode is typed as a small a and must count as A. The C drive is checked too, to show that the
// file went only to the drive named.
TEST_F(Converter, AppendWithoutTofcFileStartsANewOne) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    EXPECT_EQ(run("PLAN<Enter>A:<Enter>a<Enter>", " "), 0);
    EXPECT_EQ(tofc(a_dir), record("PLAN", "Sales"));
    EXPECT_EQ(tofc(c_dir), "<no TOFC>");
}

// With an empty destination the path is just TOFC, which DOS looks up in the current directory,
// here the root of C.
TEST_F(Converter, EmptyDestinationWritesInTheCurrentDirectory) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    EXPECT_EQ(run("PLAN<Enter><Enter>O<Enter>", " "), 0);
    EXPECT_EQ(tofc(c_dir), record("PLAN", "Sales"));
}

TEST_F(Converter, ModeOtherThanAOrOBeepsAndAsksAgain) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    // X is refused and the script is used up, so the program is still waiting for field 3 when the
    // front end halts it.
    EXPECT_EQ(run("PLAN<Enter><Enter>X<Enter>", ""), machine::HeadlessFrontend::halt_status);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(tofc(c_dir), "<no TOFC>");  // still asking field 3
    EXPECT_EQ(prompt_screen[15].substr(63, 1), "X");
}

// The extension is added to whatever was typed, so the path becomes PLAN.PRO.pro. The blank
// answers the key prompt and Esc then leaves the dialogue, hence status 1.
TEST_F(Converter, ProjectNameWithExtensionIsNotFound) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    EXPECT_EQ(run("PLAN.PRO<Enter><Enter>O<Enter>", " <Esc>"), 1);
    EXPECT_NE(status_row().find("Can't open VRX Project file: PLAN.PRO.pro . . ."), std::string::npos)
        << status_row();
    EXPECT_NE(prompt_screen[22].find("Press any key to continue . . . "), std::string::npos);
    EXPECT_EQ(tofc(c_dir), "<no TOFC>");
}

// One refusal: the project's text, how many records the old TOFC file holds, and a part of the
// status message to expect.
struct RefusalCase {
    const char* label;
    std::string project;
    int old_count;
    const char* message;
};

// The size cases go one past their limit: 282 lines, a name of 9 characters, a description of 41
// and 111 old records. The control character cases have descriptions that are short enough, so
// only the character itself can refuse them.
TEST_F(Converter, RefusesWhatTheRecordsCannotHoldAndKeepsTheOldFile) {
    const RefusalCase cases[] = {
        {"short project", project_text({{"PLAN", "Sales"}}, 282), 5, "Project file PLAN.pro is short of 283 lines"},
        {"long name", project_text({{"PLAN", "Sales"}, {"NINECHARS", "x"}}), 5, "Image name over 8 characters: NINECHARS"},
        {"long description", project_text({{"PLAN", std::string(41, 'd')}}), 5,
         "Description over 40 characters: image PLAN"},
        {"too many records", project_text({{"PLAN", "Sales"}}), 111, "TOFC file has more than 110 records"},
        {"tab in a description", project_text({{"PLAN", "Sales\tby region"}}), 5,
         "Control character in the description: image PLAN"},
        {"escape in a description", project_text({{"PLAN", "Sales\x1b[2J"}}), 5,
         "Control character in the description: image PLAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives every case empty drives and a new machine, so files and keys of one case can't
        // reach the next.
        TearDown();
        SetUp();
        write(c_dir / "PLAN.PRO", c.project);
        write(c_dir / "TOFC", old_records(c.old_count));
        EXPECT_EQ(run("PLAN<Enter>C:<Enter>A<Enter>", " <Esc>"), 1);
        EXPECT_NE(status_row().find(c.message), std::string::npos) << status_row();
        EXPECT_EQ(tofc(c_dir), old_records(c.old_count));
    }
}

TEST_F(Converter, FullDiskLeavesTheOldTofcFileWhole) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}, {"COSTS", "Costs"}}));
    write(c_dir / "TOFC", old_records(5));
    // The new file would take 7 records of 62 bytes, 434 in all, so the disk fills during the
    // second record.
    m->dos.faults('C').full_after_bytes = 100;
    EXPECT_EQ(run("PLAN<Enter>C:<Enter>A<Enter>", " <Esc>"), 1);
    EXPECT_NE(status_row().find("Can't write TOFC file: C:\\tofc"), std::string::npos) << status_row();
    EXPECT_EQ(tofc(c_dir), old_records(5));
    // The directory listing shows that the partly written temporary file was removed as well.
    EXPECT_EQ(names_in(c_dir), (std::vector<std::string>{"PLAN.PRO", "SHOW", "TOFC"}));
}

TEST_F(Converter, AReadOnlyTofcFileIsLeftAsItIs) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    write(c_dir / "TOFC", old_records(5));
    fs::permissions(c_dir / "TOFC", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(run("PLAN<Enter>C:<Enter>A<Enter>", " <Esc>"), 1);
    // This is the message for a replacement that could not be started, not the one for a failed
    // write.
    EXPECT_NE(status_row().find("Can't open TOFC file: C:\\tofc"), std::string::npos) << status_row();
    EXPECT_EQ(tofc(c_dir), old_records(5));
    EXPECT_EQ(names_in(c_dir), (std::vector<std::string>{"PLAN.PRO", "SHOW", "TOFC"}));
}

// With an empty script the screen is captured at the first wait for a key, so it shows the
// dialogue as it opens. Esc then ends the program, and the last two checks read the machine's
// screen after that.
TEST_F(Converter, TitleScreenAndFields) {
    EXPECT_EQ(run("", "<Esc>", {"plan", "C:\\SHOW", "/A"}), 1);
    ASSERT_EQ(prompt_screen.size(), 25u);
    const std::vector<std::string>& s = prompt_screen;
    // Rows and columns below are 0-based: the box runs from row 2, column 6
    // to row 9, column 74 counted from 1.
    EXPECT_EQ(s[1].substr(5, 69), std::string("\xC9") + std::string(67, '\xCD') + "\xBB");
    // These are the rows between the two edges. The box is 69 columns wide, a corner, 67 line
    // characters and a corner, so its sides stand at columns 5 and 73.
    for (int row = 2; row <= 7; ++row) {
        EXPECT_EQ(uint8_t(s[size_t(row)][5]), 186) << row;
        EXPECT_EQ(uint8_t(s[size_t(row)][73]), 186) << row;
    }
    EXPECT_EQ(s[8].substr(5, 69), std::string("\xC8") + std::string(67, '\xCD') + "\xBC");
    EXPECT_EQ(s[3].substr(19, 39), "VRX Project File to VideoShow TOFC File");
    EXPECT_EQ(s[4].substr(30, 18), "Conversion Utility");
    EXPECT_EQ(s[6].substr(29, 19), "ALL RIGHTS RESERVED");
    EXPECT_EQ(s[11].substr(9, 27), "VRX Project file name: PLAN");
    EXPECT_EQ(s[13].substr(9, 46), "Destination drive or directory for TOFC file: ");
    EXPECT_EQ(s[15].substr(9, 54), "Append to or Overwrite existing TOFC file? (A or O) : ");
    // White on blue everywhere, the input of field 1 in yellow on blue.
    EXPECT_EQ(prompt_attributes[0], std::string(160, ' ').replace(0, 160, [] {
                  std::string a;
                  for (int i = 0; i < 80; ++i) a += "1F";
                  return a;
              }()));
    // Attributes come as two hex digits for each cell, so column n starts at character 2 * n. The
    // label starts at column 9 and is 23 characters long, which puts the field at column 32.
    EXPECT_EQ(prompt_attributes[11].substr(2 * 9, 2), "1F");
    EXPECT_EQ(prompt_attributes[11].substr(2 * 32, 2 * 25), [] {
        std::string a;
        for (int i = 0; i < 25; ++i) a += "1E";
        return a;
    }());
    // Esc: the program ends with the screen cleared white on black.
    EXPECT_EQ(machine::screen_row_bytes(*m, 0), std::string(80, ' '));
    EXPECT_EQ(machine::screen_attributes(*m)[12].substr(0, 2), "0F");
}

// The disk as a run stopped at each step of replacing the TOFC file leaves
// it; the next run puts it right, as the note beside it tells, without a
// question, then appends. What no note of the system's own tells of (a
// damaged note, the holding copy TOFC.$OL of an earlier version) is left
// as it is, in sight.
struct StoppedRun {
    const char* step;
    // Host file names with their bytes, written before the run; a name not listed is missing on
    // the disk.
    std::vector<std::pair<const char*, std::string>> files;  // in C:\SHOW
    std::string appended_to;                                 // what the next run appends to
    std::vector<std::string> left;                           // the files beside TOFC then
};

TEST_F(Converter, NextRunPutsRightWhatAStoppedRunLeft) {
    // The old text is 310 bytes and the appended one 372; the note below carries both lengths.
    const std::string old = old_records(5), added = record("PLAN", "Sales");
    machine::SwapNote swap{"TOFC", "TOFC.!", "TOFC.%", uint32_t(old.size()), uint32_t((old + added).size()),
                           machine::SwapKind::save};
    const std::string note = machine::swap_note_text(swap);
    // While TOFC still stands under its name, its content is what the next run appends to. With
    // TOFC gone and a whole note, the new file is taken instead. A damaged note decides nothing,
    // so the run starts a new TOFC and leaves the note and TOFC.! alone. In the last case 130
    // bytes are two records and 6 characters of a third; that unfinished line counts as a line and
    // gets its CR LF when written back.
    const StoppedRun cases[] = {
        {"writing the new file", {{"TOFC", old}, {"TOFC.%", (old + added).substr(0, 70)}}, old, {}},
        {"the note written", {{"TOFC", old}, {"TOFC.%", old + added}, {"COPYSWAP.$$$", note}}, old, {}},
        {"between the renames", {{"TOFC.!", old}, {"TOFC.%", old + added}, {"COPYSWAP.$$$", note}}, old + added, {}},
        {"before the note goes", {{"TOFC", old + added}, {"TOFC.!", old}, {"COPYSWAP.$$$", note}}, old + added, {}},
        {"before the old file goes", {{"TOFC", old + added}, {"TOFC.!", old}}, old + added, {}},
        {"a damaged note", {{"TOFC.!", old}, {"TOFC.%", old + added}, {"COPYSWAP.$$$", note.substr(0, 20)}}, "",
         {"COPYSWAP.$$$", "TOFC.!"}},
        {"an earlier version's holding copy", {{"TOFC", old.substr(0, 130)}, {"TOFC.$OL", old}},
         old.substr(0, 130) + "\r\n", {"TOFC.$OL"}},
    };
    for (const StoppedRun& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
        for (const auto& [name, bytes] : c.files) write(c_dir / "SHOW" / name, bytes);
        EXPECT_EQ(run("<Enter><Enter><Enter>", " ", {"PLAN", "C:\\SHOW", "/A"}), 0);
        EXPECT_NE(status_row().find("TOFC Conversion Successful ! ! !"), std::string::npos) << status_row();
        EXPECT_EQ(tofc(c_dir / "SHOW"), c.appended_to + added);
        // TOFC itself is expected in every case, so the table lists only its companions; sorting
        // matches the order of names_in.
        std::vector<std::string> left = c.left;
        left.push_back("TOFC");
        std::sort(left.begin(), left.end());
        EXPECT_EQ(names_in(c_dir / "SHOW"), left);
        for (const auto& [name, bytes] : c.files) {
            // Being present isn't enough for a file that is left: its bytes must be the ones the
            // test wrote.
            if (std::find(c.left.begin(), c.left.end(), name) != c.left.end()) {
                EXPECT_EQ(read_file(c_dir / "SHOW" / name), bytes) << name;
            }
        }
    }
}

// An append stopped at each of its DOS calls in turn (the program killed,
// or the power cut), then run again on a new machine: every stop leaves
// the old records whole under TOFC (none when there was no TOFC), or the
// new file whole under TOFC, or, between the renames, both whole beside
// it; the next run puts that right before it appends. The power cut is
// also the host going down just after the program ended.
class ConverterStopped : public Converter, public ::testing::WithParamInterface<machine::Dos::Halt> {
protected:
    void append_stopped_at_any_call(bool first_tofc);
};

// Runs both tests below once for each kind of halt, with the kind's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Halts, ConverterStopped, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

TEST_P(ConverterStopped, AnAppendStoppedAtAnyCallLosesNoRecord) { append_stopped_at_any_call(false); }
TEST_P(ConverterStopped, TheFirstTofcStoppedAtAnyCallIsWholeOrNone) { append_stopped_at_any_call(true); }

// One undisturbed append counts the DOS calls; the loop then repeats the append from a fresh disk
// for each stop the walk gives. After a stop the disk must be in one of the allowed states, and a
// second append on a new machine must end with a single whole TOFC file.
void ConverterStopped::append_stopped_at_any_call(bool first_tofc) {
    // No value means that there was no TOFC file, which is different from an empty one; file below
    // keeps the same distinction.
    const std::optional<std::string> old = first_tofc ? std::nullopt : std::optional(old_records(5));
    const std::string added = record("PLAN", "Sales"), appended_once = old.value_or("") + added;
    const fs::path show = c_dir / "SHOW";
    auto prepare = [&] {
        TearDown();
        SetUp();
        write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
        if (old) write(show / "TOFC", *old);
    };
    auto append = [&] { return run("<Enter><Enter><Enter>", " ", {"PLAN", "C:\\SHOW", "/A"}); };
    auto file = [&](const std::string& name) -> std::optional<std::string> {
        fs::path p = find_upper(show, name);
        return p.empty() ? std::nullopt : std::optional(read_file(p));
    };
    // Used only to word failures: a short label, or the length when the content is neither the old
    // nor the new text.
    auto told = [&](const std::optional<std::string>& bytes) -> std::string {
        if (!bytes) return "none";
        if (bytes == old) return "old";
        if (*bytes == appended_once) return "new";
        return std::to_string(bytes->size()) + " bytes";
    };

    prepare();
    const uint64_t before = m->dos.calls_made();
    // Puts a bound on the counting run, so an append that never ends fails the assertion instead
    // of hanging.
    m->dos.halt_at_call(test::full_run_ceiling);
    ASSERT_EQ(append(), 0) << "an append that ends within " << test::full_run_ceiling << " DOS calls";
    // Only the calls of the append are counted, since the figure sets how far the walk goes.
    const uint64_t calls = m->dos.calls_made() - before;
    ASSERT_EQ(file("TOFC"), appended_once);
    for (test::StopWalk walk(calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        prepare();
        // Must follow prepare, which replaces the machine and any halt set on the old one.
        m->dos.halt_at_call(walk.call(), walk.how());
        // Any other status means the program ended by itself, which has to be a success. There is
        // more to check only if the walk then cuts the power.
        if (const int status = append(); status != machine::Dos::halted_status) {
            EXPECT_EQ(status, 0);
            // The power cut as the program ends: what it wrote is on the disk.
            if (!walk.ended_then_cut(m->dos)) continue;
        }
        const std::optional<std::string> tofc = file("TOFC"), holding = file("TOFC.!"), temporary = file("TOFC.%");
        // The one state in which TOFC may be missing although there was an old one: both versions
        // must then stand whole under their other names.
        const bool between_renames = old && !tofc && holding == old && temporary == appended_once;
        // Without an old file, old has no value and equals a missing TOFC, so the first comparison
        // also accepts that none was made.
        EXPECT_TRUE(tofc == old || tofc == appended_once || between_renames)
            << "TOFC: " << told(tofc) << ", TOFC.!: " << told(holding) << ", TOFC.%: " << told(temporary);
        const bool appended = tofc == appended_once || between_renames;

        // Only the machine is new; the disk stays as the stop left it.
        start_machine();
        EXPECT_EQ(append(), 0);
        // If the first append already counts, the second adds its record again: 5 old records
        // become 7. If it doesn't, there are 6.
        const std::string expected = appended ? appended_once + added : appended_once;
        EXPECT_TRUE(file("TOFC") == expected) << "TOFC after the next run: " << told(file("TOFC"));
        EXPECT_EQ(names_in(show), std::vector<std::string>{"TOFC"});
    }
}

// A temporary file with no TOFC and no note beside it can't be known to be whole, so its record
// must not turn up in the new file.
TEST_F(Converter, NewFileLeftUnrenamedWithoutAnOldOneIsDropped) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    write(c_dir / "TOFC.%", record("HALF", "written"));
    EXPECT_EQ(run("PLAN<Enter>C:<Enter>A<Enter>", " "), 0);
    EXPECT_EQ(tofc(c_dir), record("PLAN", "Sales"));
    EXPECT_EQ(names_in(c_dir), (std::vector<std::string>{"PLAN.PRO", "SHOW", "TOFC"}));
}

// Reads the file back under its exact host name instead of through find_upper, which would hide a
// change of case.
TEST_F(Converter, ReplacedFileKeepsTheSpellingOfItsHostName) {
    write(c_dir / "PLAN.PRO", project_text({{"PLAN", "Sales"}}));
    for (const char* spelling : {"TOFC", "Tofc"}) {
        SCOPED_TRACE(spelling);
        // Removes the file of the pass before; on a host that tells case apart, both spellings
        // would otherwise stand side by side.
        fs::remove(find_upper(a_dir, "TOFC"));
        write(a_dir / spelling, old_records(2));
        EXPECT_EQ(run("PLAN<Enter>A:<Enter>O<Enter>", " "), 0);
        EXPECT_EQ(read_file(a_dir / spelling), record("PLAN", "Sales"));
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(a_dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{spelling}));
    }
}

// No key is typed before the screen is captured, so the values must already be drawn in all three
// fields, with small letters raised to capitals. The first two fields are 25 columns wide and
// filled up with blanks.
TEST_F(Converter, CommandLineValuesStandInTheirFieldsFromTheStart) {
    EXPECT_EQ(run("", "<Esc>", {"plan", "C:\\SHOW", "/o"}), 1);
    ASSERT_EQ(prompt_screen.size(), 25u);
    EXPECT_EQ(prompt_screen[11].substr(32, 25), "PLAN" + std::string(21, ' '));
    EXPECT_EQ(prompt_screen[13].substr(55, 25), "C:\\SHOW" + std::string(18, ' '));
    EXPECT_EQ(prompt_screen[15].substr(63, 1), "O");
    EXPECT_EQ(prompt_attributes[13].substr(2 * 55, 2), "1E");
    EXPECT_EQ(prompt_attributes[15].substr(2 * 63, 2), "1E");
}

}  // namespace
}  // namespace vrx::tofcconv
