// install_system from the answers: which files reach which diskette, the
// setup file it writes, the prompts, and where it stops.
#include "installer/installer_test_fixture.h"

#include <algorithm>
#include <filesystem>

#include "lib/keys/get_key.h"
#include "lib/keys/break_handler.h"
#include "tests/harness/case_names.h"

namespace vrx {
namespace {

using Files = std::set<std::string>;

// The base class constructor has built the machine, the answers and the files on A: before this
// one adds the break handler. The two parameterized fixtures further down derive from
// InstallerTest directly, so their runs go without that handler.
class InstallSystemTest : public test::InstallerTest {
protected:
    InstallSystemTest() { install_break_handler(ctx); }  // as the program does at its start
};

const Files system_files{"vrx.exe", "ovsystem", "setup.$", "devices.$", "fonts.$", "lum.ct"};

Files joined(std::initializer_list<Files> parts) {
    Files all;
    for (const Files& p : parts) all.insert(p.begin(), p.end());
    return all;
}

// All distribution files lie on A: from the start, so the prompts change nothing about what can be
// read. The order of the diskettes is checked through the prompt texts alone.
TEST_F(InstallSystemTest, WholeSystemOntoAFixedDisk) {
    whole_system();
    install_system(ctx, answers);
    // Display answer 2 picks the second DISPLAY entry, vga.1, which arrives as vga.dd. Input was
    // left empty, but Art brings mouse.dd along. Plotter, modem and special device were not
    // chosen, so hp7475.dd, hayes.dd and polaroid.dd must be absent.
    EXPECT_EQ(files_on("C"), joined({system_files,
                                     {"roman.fnt", "swiss.fnt", "qta_vdi.dd", "cgmin.dd", "cgmout.dd", "mouse.dd",
                                      "vga.dd", "epson.dd", "ovart", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt",
                                      "ovgraphs", "ovlayout", "milotus.dd", "ovwords"}}));
    EXPECT_EQ(prompts, (std::vector<std::string>{
                           "Press ENTER to begin", "Place DRIVERS I diskette in A: - press ENTER",
                           "Place DRIVERS II diskette in A: - press ENTER", "Place ART diskette in A: - press ENTER",
                           "Place GRAPHS diskette in A: - press ENTER", "Place LAYOUT diskette in A: - press ENTER",
                           "Place WORDS diskette in A: - press ENTER"}));
    // The streamed front() is evaluated only when the expectation fails, and then the vector has
    // at least one element.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(questions.empty());
    // The text of each distribution file names the file and its diskette, so this shows that the
    // right content arrived, not just the right name.
    EXPECT_EQ(tm.read_host_file("C", "vga.dd"), "vga.dd from the DRIVERS II diskette\r\n");
    EXPECT_TRUE(tm.row_text(23).find_first_not_of(' ') == std::string::npos);  // the message row is cleared

    // Every line the installation writes, and only those.
    std::vector<std::string> expected(100);
    const std::pair<size_t, const char*> written[] = {
        {3, "1"},  {4, "1"},  {5, "1"},  {8, "1"},  {10, "48"}, {11, "36"},     {12, "24"},     {13, "8"},
        {14, "10"}, {15, "2"}, {20, "1"}, {50, "1"}, {75, "1"},  {76, "3"},      {77, "1"},      {78, "45"},
        {81, "Words"}, {82, "Graphs"}, {83, "Art"}, {87, "Layout"}, {88, "System"}, {97, "1"}};
    for (auto [line, value] : written) expected[line] = value;
    // Comparing whole vectors also fixes the length: a setup file of 99 or 101 lines fails here.
    EXPECT_EQ(read_lines("C", "setup.$"), expected);
}

// Both "" and "0" count as no input device. With Art they turn into "1", without Art "" stays as
// it is, and a device chosen without Art is installed all the same.
TEST_F(InstallSystemTest, ArtWithoutAnInputDeviceGetsTheFirstOne) {
    struct Case { const char* art; const char* input; bool mouse_copied; const char* line_50; };
    const Case cases[] = {{"1", "", true, "1"}, {"2", "", false, ""}, {"1", "0", true, "1"}, {"2", "1", true, "1"}};
    for (const Case& c : cases) {
        // A mouse.dd left by the round before would hide a missing copy. files_on returns a
        // finished set, so removing files does not disturb the loop.
        for (const std::string& name : files_on("C")) std::filesystem::remove(tm.host_path("C", name));
        // The input answer must be given in each case, even when empty, since install_system
        // writes its "1" back into the same answers and the next round would inherit it.
        whole_system({{install::art, c.art}, {install::input, c.input}});
        install_system(ctx, answers);
        const std::string at = std::string("art ") + c.art + " input '" + c.input + "'";
        EXPECT_EQ(files_on("C").count("mouse.dd") == 1, c.mouse_copied) << at;
        EXPECT_EQ(read_lines("C", "setup.$").at(50), c.line_50) << at;
        EXPECT_EQ(answer_at(install::input), c.mouse_copied ? "1" : "") << at;
    }
}

TEST_F(InstallSystemTest, DriversOnlyCopiesNoProgramFontSetupOrSystemFile) {
    // Art is turned off so that it does not choose an input device by itself; that is why mouse.dd
    // is missing from the expected files.
    whole_system({{install::kind, "2"}, {install::art, "2"}, {install::plotter, "1"}, {install::target_kind, "2"}});
    install_system(ctx, answers);
    EXPECT_EQ(files_on("C"), (Files{"qta_vdi.dd", "cgmin.dd", "cgmout.dd", "hp7475.dd", "vga.dd", "epson.dd"}));
    // A working-diskette answer means nothing without the system.
    EXPECT_EQ(prompts, (std::vector<std::string>{"Press ENTER to begin", "Place DRIVERS I diskette in A: - press ENTER",
                                                 "Place DRIVERS II diskette in A: - press ENTER"}));
    // The same target_kind "2" gives "1" here when the whole system is installed, as the working
    // diskette test shows.
    EXPECT_EQ(answer_at(install::diskette_system), "");
}

// The DISPLAY section has three entries, so 4 is one past its end. The name then tried is
// display.dd, which no diskette holds, and the failed copy makes the choice visible in the
// question.
TEST_F(InstallSystemTest, ANumberPastTheListInstallsTheClasssDefaultDriver) {
    whole_system({{install::kind, "2"}, {install::art, "2"}, {install::display, "4"}});
    yes_no = "NN";  // not found: no retry; no, do not go on without it
    install_system(ctx, answers);
    EXPECT_EQ(questions.back(), "Problem copying display.dd - continue with installation? (Y or N)");
    // The printer driver follows the display driver from the same diskette, so its absence shows
    // that nothing was copied after the second N.
    EXPECT_EQ(files_on("C").count("epson.dd"), 0u);  // the installation stopped there
}

TEST_F(InstallSystemTest, WithoutOptionalDevicesOnlyTheBaseAndImageDriversComeFromDriversI) {
    // The two ways of leaving a device out are both used: "0" for the display and an empty answer
    // for the printer.
    whole_system({{install::kind, "2"}, {install::art, "2"}, {install::display, "0"}, {install::printer, ""}});
    Files at_drivers_one, at_drivers_two;
    // The callback runs before Enter is typed, so each set is what C: held when the prompt
    // appeared, before anything was read from the new diskette.
    on_prompt = [&](const std::string& text) {
        if (text.starts_with("Place DRIVERS I ")) at_drivers_one = files_on("C");
        if (text.starts_with("Place DRIVERS II ")) at_drivers_two = files_on("C");
    };
    install_system(ctx, answers);
    EXPECT_EQ(at_drivers_one, Files{});
    // A set that is not empty also proves that the DRIVERS II prompt came, although neither
    // display nor printer was chosen.
    EXPECT_EQ(at_drivers_two, (Files{"qta_vdi.dd", "cgmin.dd", "cgmout.dd"}));
    EXPECT_EQ(files_on("C"), at_drivers_two);  // nothing from DRIVERS II either
}

TEST_F(InstallSystemTest, WorkingDiskettesTakeEachGroupOfFiles) {
    whole_system({{install::target_kind, "2"}, {install::target_drive, "D"}});
    // The operator takes the diskette out of D: whenever a new one is asked for.
    std::map<std::string, Files> diskettes;
    std::string in_drive;
    // Files are booked under the diskette named by the last prompt. Nothing is booked before the
    // first prompt unless D: already held files; those would land under an empty name and fail the
    // comparison.
    auto take_out = [&] {
        for (const std::string& name : files_on("D")) {
            diskettes[in_drive].insert(name);
            std::filesystem::remove(tm.host_path("D", name));
        }
    };
    on_prompt = [&](const std::string& text) {
        const std::string head = "Place new ";
        if (!text.starts_with(head)) return;
        // This must come before in_drive changes, or the files of the old diskette would be
        // counted for the new one.
        take_out();
        // For "Place new STARTUP working diskette in D:" the head takes 10 characters and "
        // working" begins at 17, so the 7 characters between them give STARTUP.
        in_drive = text.substr(head.size(), text.find(" working") - head.size());
    };
    install_system(ctx, answers);
    // No further prompt follows the WORDS diskette, so its files have to be collected by hand.
    take_out();
    const std::map<std::string, Files> expected = {
        {"STARTUP", {"vrx.exe", "roman.fnt", "swiss.fnt"}},
        {"SYSTEM", joined({{"ovsystem", "setup.$", "devices.$", "fonts.$", "lum.ct"},
                           {"qta_vdi.dd", "cgmin.dd", "cgmout.dd", "mouse.dd", "vga.dd", "epson.dd"}})},
        {"ART", {"ovart", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt"}},
        {"GRAPHS", {"ovgraphs"}},
        {"LAYOUT", {"ovlayout", "milotus.dd"}},
        {"WORDS", {"ovwords"}},
    };
    EXPECT_EQ(diskettes, expected);
    EXPECT_EQ(prompts, (std::vector<std::string>{
                           "Press ENTER to begin", "Place new STARTUP working diskette in D: - press ENTER",
                           "Place DRIVERS I diskette in A: - press ENTER", "Place SYSTEM diskette in A: - press ENTER",
                           "Place new SYSTEM working diskette in D: - press ENTER",
                           "Place DRIVERS I diskette in A: - press ENTER", "Place DRIVERS II diskette in A: - press ENTER",
                           "Place ART diskette in A: - press ENTER", "Place new ART working diskette in D: - press ENTER",
                           "Place GRAPHS diskette in A: - press ENTER",
                           "Place new GRAPHS working diskette in D: - press ENTER",
                           "Place LAYOUT diskette in A: - press ENTER",
                           "Place new LAYOUT working diskette in D: - press ENTER",
                           "Place WORDS diskette in A: - press ENTER",
                           "Place new WORDS working diskette in D: - press ENTER"}));
    // The setup went to the SYSTEM diskette with line 92 set.
    ASSERT_EQ(answer_at(install::diskette_system), "1");
}

TEST_F(InstallSystemTest, SourceAndTargetInTheSamePlaceAskAtEveryCopy) {
    // The target stays C: from whole_system, so the source files must exist there for the copy to
    // be refused for its place and not for a missing file.
    write_distribution("C");
    whole_system({{install::source_drive, "C"}});
    // Y passes over the first refusal, vrx.exe, and N ends the installation at the second,
    // ovsystem. A refused copy asks only this one question, with no retry question before it.
    yes_no = "YN";
    install_system(ctx, answers);
    EXPECT_EQ(messages, (std::vector<std::string>{"File cannot be copied to itself", "File cannot be copied to itself"}));
    EXPECT_EQ(questions, (std::vector<std::string>{"Problem copying vrx.exe - continue with installation? (Y or N)",
                                                   "Problem copying ovsystem - continue with installation? (Y or N)"}));
    EXPECT_EQ(files_on("C").count("setup.$"), 0u);  // No stopped it before the setup file
}

// With source and target in one place every copy is refused and asked
// about, so the questions name each file as its turn comes: the system
// files, the fonts, the base and image file drivers, the input, modem,
// plotter and special drivers from DRIVERS I, the display and printer
// drivers from DRIVERS II, then each program's files.
TEST_F(InstallSystemTest, EveryChosenFileIsCopiedInItsPlaceInTheOrder) {
    write_distribution("C");
    whole_system({{install::source_drive, "C"}, {install::plotter, "1"}, {install::special, "1"},
                  {install::modem, "1"}, {install::input, "1"}});
    // The list below has 24 names, so 30 answers leave six spare. If the answers ran out, the
    // fixture would record a failure and type ESC.
    yes_no = std::string(30, 'Y');
    // The result is true although no copy succeeded: each Y lets the installation go on, and it
    // reaches its end.
    EXPECT_TRUE(install_system(ctx, answers));
    std::vector<std::string> copies;
    const std::string head = "Problem copying ", tail = " - continue with installation? (Y or N)";
    for (const std::string& q : questions) {
        ASSERT_TRUE(q.starts_with(head) && q.ends_with(tail)) << q;
        // Cutting off head and tail leaves the file name, such as vrx.exe. The assertion before it
        // guarantees that both are there, so the length cannot wrap below zero.
        copies.push_back(q.substr(head.size(), q.size() - head.size() - tail.size()));
    }
    // setup.$ is missing from the list because it is written, not copied, and so never meets the
    // refusal.
    EXPECT_EQ(copies, (std::vector<std::string>{
                          "vrx.exe", "ovsystem", "devices.$", "fonts.$", "lum.ct", "roman.fnt", "swiss.fnt",
                          "qta_vdi.dd", "cgmout.dd", "cgmin.dd", "mouse.dd", "hayes.dd", "hp7475.dd", "polaroid.dd",
                          "vga.dd", "epson.dd", "ovart", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt", "ovgraphs",
                          "ovlayout", "milotus.dd", "ovwords"}));
    EXPECT_EQ(messages, std::vector<std::string>(copies.size(), "File cannot be copied to itself"));
}

// Every device chosen has its driver on the target, each from its
// diskette: the special device's too, and of two image file input
// entries the last.
TEST_F(InstallSystemTest, EveryChosenDeviceGetsItsDriver) {
    whole_system({{install::plotter, "1"}, {install::special, "1"}, {install::modem, "1"}});
    Files at_drivers_two;
    on_prompt = [&](const std::string& text) {
        // Taken before DRIVERS II is answered, the set can hold only what came earlier, which ties
        // the seven drivers below to DRIVERS I.
        if (text.starts_with("Place DRIVERS II ")) at_drivers_two = files_on("C");
    };
    EXPECT_TRUE(install_system(ctx, answers));
    for (const char* name : {"qta_vdi.dd", "cgmin.dd", "cgmout.dd", "mouse.dd", "hayes.dd", "hp7475.dd", "polaroid.dd"})
        EXPECT_EQ(at_drivers_two.count(name), 1u) << name << " from DRIVERS I";
    // META_IN lists picin.1 and then cgmin.2; only the later one may arrive.
    EXPECT_EQ(files_on("C").count("picin.dd"), 0u) << "the first image file input entry";
    EXPECT_EQ(read_lines("C", "setup.$").at(60), "1");
}

TEST_F(InstallSystemTest, WithoutVrxOnTheSourceTheSystemDisketteIsAskedFor) {
    std::filesystem::remove(tm.host_path("A", "vrx.exe"));
    whole_system();
    escape_at = "Place SYSTEM diskette in A: - press ENTER";
    install_system(ctx, answers);
    // The SYSTEM prompt is the first thing asked, with no "Press ENTER to begin" ahead of it, and
    // ESC there leaves C: empty.
    EXPECT_EQ(prompts, std::vector<std::string>{escape_at});
    EXPECT_EQ(files_on("C"), Files{});
}

// One way to make an installation stop: arrange spoils a source file or sets the ESC prompt, and
// messages and files are what must be seen and left on C: afterwards. The text in what also
// becomes the test name.
struct StopCase {
    const char* what;
    std::function<void(test::InstallerTest&)> arrange;
    std::vector<std::string> messages;
    Files files;
};

class InstallationStops : public test::InstallerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(InstallationStops, WithTheLastMessageShown) {
    whole_system();
    // It runs after whole_system, so a case can change any answer as well as the files on A:.
    GetParam().arrange(*this);
    EXPECT_FALSE(install_system(ctx, answers));
    EXPECT_EQ(messages, GetParam().messages);
    EXPECT_EQ(files_on("C"), GetParam().files);
}

// The faulty device or font lists all leave C: empty, so both lists are checked before the first
// file is copied. Only the ESC case gets as far as the system files.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallationStops,
    ::testing::Values(
        StopCase{"a device list of 119 lines",
                 [](test::InstallerTest& t) { t.tm.write_host_file("A", "devices.$", test::device_list_file(119)); },
                 {"Incorrect file size"}, {}},
        StopCase{"no device list",
                 [](test::InstallerTest& t) { std::filesystem::remove(t.tm.host_path("A", "devices.$")); },
                 {"Device list file not found"}, {}},
        StopCase{"a device list without END",
                 [](test::InstallerTest& t) {
                     std::vector<std::string> sections = test::fixture_sections();
                     // This drops END. The file is still padded to 120 lines, so the size check
                     // passes and the section check has to find the fault.
                     sections.pop_back();
                     t.tm.write_host_file("A", "devices.$", test::device_list_file(120, sections));
                 },
                 {"Device list sections missing or out of order"}, {}},
        StopCase{"a device list with MODEM before META_IN",
                 [](test::InstallerTest& t) {
                     std::vector<std::string> sections = test::fixture_sections();
                     // Entries 12 to 16 are META_IN and META_OUT with their drivers, 17 and 18 are
                     // MODEM and hayes.1. The rotation puts the last two first and leaves END at
                     // 19.
                     std::rotate(sections.begin() + 12, sections.begin() + 17, sections.begin() + 19);
                     t.tm.write_host_file("A", "devices.$", test::device_list_file(120, sections));
                 },
                 {"Device list sections missing or out of order"}, {}},
        StopCase{"no font list",
                 [](test::InstallerTest& t) { std::filesystem::remove(t.tm.host_path("A", "fonts.$")); },
                 {"Unable to prepare system font list"}, {}},
        StopCase{"ESC at the DRIVERS I prompt",
                 [](test::InstallerTest& t) { t.escape_at = "Place DRIVERS I diskette in A: - press ENTER"; }, {},
                 system_files}),
    [](const ::testing::TestParamInfo<StopCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names: "no font list"
        // becomes no_font_list. The cast keeps a negative char out of isalnum, where it is
        // undefined.
        for (char& c : name)
            if (!std::isalnum(uint8_t(c))) c = '_';
        return name;
    });

TEST_F(InstallSystemTest, EscAtAProgramDisketteLeavesTheOtherPrograms) {
    whole_system();
    escape_at = "Place GRAPHS diskette in A: - press ENTER";
    // Unlike ESC at a driver diskette, ESC at a program diskette gives up only that program, so
    // the result is still true.
    EXPECT_TRUE(install_system(ctx, answers));  // the installation ends normally
    const Files on_c = files_on("C");
    EXPECT_EQ(on_c.count("ovgraphs"), 0u);
    EXPECT_EQ(on_c.count("ovart") + on_c.count("ovlayout") + on_c.count("ovwords"), 3u);
}

// A device list line left empty where a driver is taken from: the
// installation says so, copies nothing for it and goes on.
TEST_F(InstallSystemTest, AnEmptyDriverNameIsSkippedWithAMessage) {
    struct Case {
        size_t line;  // of the fixture's sections, emptied
        std::vector<std::pair<int16_t, std::string>> answers;
        const char* message;
        const char* not_copied;
    };
    // Entry 14 is cgmin.2, the last under META_IN. The installation takes it without being asked,
    // so that case needs no answer; the other two must choose the device whose entry is emptied.
    const Case cases[] = {
        {2, {{install::display, "2"}}, "Device list names no driver for the display - skipped", "vga.dd"},
        {14, {}, "Device list names no driver for the image file input - skipped", "cgmin.dd"},
        {9, {{install::special, "1"}}, "Device list names no driver for the special device - skipped", "polaroid.dd"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : files_on("C")) std::filesystem::remove(tm.host_path("C", name));
        messages.clear();
        // This is a copy, so the shared list stays whole and each round has exactly one empty
        // entry.
        std::vector<std::string> sections = test::fixture_sections();
        sections.at(c.line) = "";
        tm.write_host_file("A", "devices.$", test::device_list_file(120, sections));
        whole_system(c.answers);
        EXPECT_TRUE(install_system(ctx, answers)) << c.message;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(questions.empty()) << questions.front();
        const Files on_c = files_on("C");
        EXPECT_EQ(on_c.count(c.not_copied), 0u) << c.message;
        // Both are copied later than the skipped driver in each of the three cases.
        EXPECT_EQ(on_c.count("epson.dd") + on_c.count("ovwords"), 2u) << "the installation went on";
    }
}

// A Ctrl-Break typed at a diskette prompt is the user's stop there, as ESC
// is; typed before the prompt, it stops nothing. It never stops a copy
// after it.
TEST_F(InstallSystemTest, ACtrlBreakAtAPromptStopsThereAsEscDoes) {
    struct Case {
        const char* prompt;
        bool finished;
        Files files;  // on C: at the end
    };
    const Files drivers_one{"qta_vdi.dd", "cgmin.dd", "cgmout.dd", "mouse.dd", "roman.fnt", "swiss.fnt"};
    const Files drivers_two{"vga.dd", "epson.dd"};
    // Only the GRAPHS break lets the installation finish, with everything but ovgraphs on C:.
    // Before the program diskettes a break ends it, leaving what was copied so far.
    const Case cases[] = {
        {"Press ENTER to begin", false, {}},
        {"Place DRIVERS I diskette in A: - press ENTER", false, system_files},
        {"Place GRAPHS diskette in A: - press ENTER", true,
         joined({system_files, drivers_one, drivers_two,
                 {"ovart", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt", "ovlayout", "milotus.dd", "ovwords"}})},
    };
    for (const Case& c : cases) {
        for (const std::string& name : files_on("C")) std::filesystem::remove(tm.host_path("C", name));
        prompts.clear();
        // The break comes first, then Enter as at every prompt: the break
        // is the answer.
        on_prompt = [&](const std::string& text) {
            // The fixture calls this before typing its own Enter, so the break is ahead of it in
            // the order of typing.
            if (text == c.prompt) tm.keys("<Break>");
        };
        whole_system();
        EXPECT_EQ(install_system(ctx, answers), c.finished) << c.prompt;
        EXPECT_EQ(files_on("C"), c.files) << c.prompt;
        EXPECT_TRUE(questions.empty()) << c.prompt << ": " << questions.front();
        // Exactly one showing means that the break was taken as the answer and the prompt was not
        // repeated.
        EXPECT_EQ(std::count(prompts.begin(), prompts.end(), c.prompt), 1) << c.prompt;
        // Left waiting, that Enter would still be there when the next round starts.
        flush_keys(ctx);  // the Enter after the break is not read by anything
    }
}

TEST_F(InstallSystemTest, ACtrlBreakTypedBeforeTheFirstPromptStopsNoCopy) {
    whole_system();
    // The break is pending when install_system begins. The first prompt has to forget it, or it
    // would answer that prompt or disturb the first copy.
    tm->dos.request_break();  // typed on the pages, which never look for one
    EXPECT_TRUE(install_system(ctx, answers));
    EXPECT_TRUE(questions.empty()) << questions.front();
    EXPECT_EQ(tm.read_host_file("C", "vrx.exe"), "vrx.exe from the SYSTEM diskette\r\n");
}

// An answer for the data directory and its outcome. An empty yes_no goes with asked = false:
// should a question come after all, the fixture finds no answer and records a failure. finished
// defaults to true, so only the failing case names it.
struct DirectoryCase {
    const char* name;
    const char* answer;
    const char* yes_no;
    bool asked;
    const char* drive;        // where the directory appears ("" none)
    std::vector<std::string> messages;
    bool finished = true;
};

// GoogleTest finds these by the namespace of the type and uses them to show the parameter when a
// case fails.
void PrintTo(const DirectoryCase& c, std::ostream* out) { *out << "answer '" << c.answer << "' " << c.yes_no; }
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.what; }

class DataDirectory : public test::InstallerTest, public ::testing::WithParamInterface<DirectoryCase> {
protected:
    Files directories_on(const std::string& drive) const {
        Files names;
        for (const auto& e : std::filesystem::directory_iterator(tm.host_path(drive)))
            if (e.is_directory()) {
                std::string name = e.path().filename().string();
                for (char& ch : name) ch = char(std::toupper(uint8_t(ch)));
                names.insert(name);
            }
        return names;
    }
};

TEST_P(DataDirectory, IsCreatedWhereTheAnswerSays) {
    const DirectoryCase& c = GetParam();
    // The target is D: so that a directory on the target, \CHARTS, can be told apart from one on
    // the named drive, C:\CHARTS.
    whole_system({{install::target_drive, "D"}, {install::data_directory, c.answer}});
    yes_no = c.yes_no;
    EXPECT_EQ(install_system(ctx, answers), c.finished);
    const std::vector<std::string> asked{
        "Data directory specified does not exist, create directory?  (Y or N)"};
    EXPECT_EQ(questions, c.asked ? asked : std::vector<std::string>{});
    // An empty drive matches neither name, so both drives must then be without directories. The
    // std::string makes this a comparison of text and not of pointers.
    for (const char* drive : {"C", "D"})
        EXPECT_EQ(directories_on(drive), std::string(c.drive) == drive ? Files{"CHARTS"} : Files{}) << drive;
    EXPECT_EQ(messages, c.messages);
    // The setup file must exist even when the directory was refused or could not be created;
    // without it read_lines gives no lines and at(9) throws.
    EXPECT_EQ(read_lines("D", "setup.$").at(9), c.answer);  // as typed
}

// Answers that name only a drive or a root leave nothing to create, so no question is expected. On
// the missing drive Q: the question still comes, and only the attempt after Y fails and ends the
// installation.
INSTANTIATE_TEST_SUITE_P(
    Answers, DataDirectory,
    ::testing::Values(DirectoryCase{"drive_and_directory", "C:\\CHARTS", "Y", true, "C", {}},
                      DirectoryCase{"small_letters_and_a_final_backslash", "c:\\charts\\", "Y", true, "C", {}},
                      DirectoryCase{"directory_on_the_target", "\\CHARTS", "Y", true, "D", {}},
                      DirectoryCase{"final_backslash", "\\CHARTS\\", "Y", true, "D", {}},
                      DirectoryCase{"not_created", "\\CHARTS", "N", true, "", {}},
                      DirectoryCase{"drive_alone", "D:", "", false, "", {}},
                      DirectoryCase{"root_of_another_drive", "C:\\", "", false, "", {}},
                      DirectoryCase{"root", "\\", "", false, "", {}},
                      DirectoryCase{"empty", "", "", false, "", {}},
                      DirectoryCase{"drive_that_is_not_there", "Q:\\CHARTS", "Y", true, "",
                                    {"Unable to create data directory"}, false}),
    test::named_by(&DirectoryCase::name));

}  // namespace
}  // namespace vrx
