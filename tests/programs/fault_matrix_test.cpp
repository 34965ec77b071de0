// Every retry question and error message a drive or printer fault can bring,
// reached in whole runs of vrx (the headless front-end, a key script) with
// the fault set from outside (VRX_FAULTS, a printer command that fails).
// Each question is answered both ways: Yes until the fault has cleared,
// and No. Afterwards the files on the disks are checked: the user's files
// whole, the old or the new version, and no temporary or partial file
// left behind; a declined save says that it did not save.
//
// The drives: C: the system, D: the data directory, A: a drive that takes
// two diskettes (floppy1 in it at the start, floppy2 beside it).
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/programs/installed_system.h"

namespace {

namespace fs = std::filesystem;

fs::path build_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A palette file of 34 lines; line 1 is the description the edits change.
std::string palette(const std::string& description) {
    std::string text = "work.pal\r\n" + description + "\r\n";
    for (int k = 0; k < 16; ++k) text += std::to_string(k + 1) + "\r\nnote" + std::to_string(k) + "\r\n";
    return text;
}
const std::string old_palette = palette("");
const std::string new_palette = palette("blue");
const std::string empty_macros("\x11\x11\0\0", 4);

// What a folder holds after a run: every file's name and bytes.
using Folder = std::map<std::string, std::string>;

Folder contents(const fs::path& dir) {
    Folder out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] = entry.is_regular_file() ? slurp(entry.path()) : "<dir>";
    return out;
}

std::string describe(const Folder& folder) {
    std::string text = "{";
    for (const auto& [name, bytes] : folder) text += " " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    return text + " }";
}

// One screen a <dump> wrote: the text it must show, and what it must not.
struct Check {
    std::string shows;
    std::string lacks = {};
};

// One answer to the question: the keys from the Programs menu with a
// <dump> for each check, back to the quit; the folders afterwards.
struct Answer {
    std::string answer;  // "yes", "no", "esc", or "key" for a message
    std::string faults;  // VRX_FAULTS
    std::string keys;
    std::vector<Check> screens;
    Folder data, floppy1 = {}, floppy2 = {};
    std::string printer = {};  // LPT1 ("": no printer port)
    std::string printed = {};  // text the printout must hold ("": nothing printed)
    std::string fault_name = {};  // what the table calls the fault ("": told by the settings)
};

struct Row {
    std::string question;
    Folder data_before, floppy2_before;
    std::vector<Answer> answers;
};

// From a menu of the Utilities back to the Programs menu, and the quit.
const std::string quit = "<wait><Esc><wait><Esc><wait><Esc><wait><Esc><wait>y";

std::vector<Row> fault_rows(const fs::path& dir) {
    const Folder palette_only{{"work.pal", old_palette}};
    const Folder saved{{"work.pal", new_palette}, {"work.bpa", old_palette}};
    const std::string edit = "<Enter>up<wait>e<wait>work<Enter><wait>blue<F10><wait><dump>";
    const std::string activate = "<Enter>up<wait>a<wait>work<Enter><wait><dump>";
    const std::string mark = "<Enter>uf<wait>a<wait><F7>";
    const std::string copy_to_a = mark + "c<wait>a:<Enter><wait><dump>";
    const std::string edit_macros = "<Enter>um<wait>e<wait>work<Enter><wait><F10><wait><dump>";
    const std::string printout = "<Enter>uf<wait>a<wait>p<wait><Enter><wait><dump>";
    // A declined save: its message, the pages again, Esc, and Yes to
    // dropping the changes.
    const std::string drop_changes = "<wait><dump> <wait><Esc><wait>y";
    const Check not_saved{"File \"work.pal\" not saved"};

    // A palette save meeting the fault; Yes once it has cleared saves.
    auto save_row = [&](const std::string& question, const std::string& fault) {
        return Row{question, palette_only, {},
                   {{.answer = "yes", .faults = fault + ",clear-after=1", .keys = edit + "y<wait><dump>" + quit,
                     .screens = {{question}, {"Palettes:  Activate", "not saved"}}, .data = saved},
                    {.answer = "no", .faults = fault, .keys = edit + "n" + drop_changes + quit,
                     .screens = {{question}, not_saved}, .data = palette_only}}};
    };
    // The printer is switched on after the third start of its command.
    const std::string count = (dir / "printer.count").string();
    const std::string printer_on_later = "pipe:n=$(cat " + count + " 2>/dev/null || echo 0); echo $((n+1)) > " +
                                         count + "; [ $n -ge 3 ] && exec cat >> " + (dir / "printer.out").string() +
                                         "; exit 1";
    // A spooler that takes the job into its pipe and fails at its end, the
    // first time only.
    const std::string lost_once = (dir / "printer.lost").string();
    const std::string printer_loses_first_job = "pipe:test -e " + lost_once + " || { touch " + lost_once +
                                                "; sleep 0.2; exit 1; }; exec cat >> " +
                                                (dir / "printer.out").string();
    const std::string disk_full = "Insufficient room on disk, insert new disk to continue?";

    return {
        // The file is on the other diskette: put in, Yes finds it.
        {"File \"work.pal\" not found, retry?", {}, palette_only,
         {{.answer = "yes", .faults = "",
           .keys = "<Enter>up<wait>e<wait>a:work<Enter><wait><dump><disk a:floppy2>y<wait><dump><Esc>" + quit,
           .screens = {{"File \"work.pal\" not found, retry?"}, {"Palette page 1 of 2", "not found"}},
           .data = {}, .floppy2 = palette_only},
          {.answer = "no", .faults = "", .keys = "<Enter>up<wait>e<wait>a:work<Enter><wait><dump>n<wait><dump>" + quit,
           .screens = {{"File \"work.pal\" not found, retry?"}, {"Palettes:  Activate", "Palette page"}},
           .data = {}, .floppy2 = palette_only}}},
        // A drive that is not ready is no missing file. The look for a
        // stopped save meets the fault first and asks nothing; the open asks.
        {"Diskette problem, retry?", palette_only, {},
         {{.answer = "yes", .faults = "D:not-ready,clear-after=3",
           .keys = activate + "y<wait><dump>y<wait><dump>" + quit,
           .screens = {{"Diskette problem, retry?", "not found"},
                       {"Diskette problem, retry?"},
                       {"Palette: work", "retry?"}},
           .data = palette_only},
          {.answer = "no", .faults = "D:not-ready", .keys = activate + "n<wait><dump>" + quit,
           .screens = {{"Diskette problem, retry?", "not found"}, {"Palette: (none)", "not found"}},
           .data = palette_only}}},
        // The same for the file list: declined, the list could not be
        // built (one question, however many patterns "All" searches). The
        // look for a stopped copy meets the fault first and asks nothing.
        {"Diskette problem, retry? (file list)", palette_only, {},
         {{.answer = "yes", .faults = "D:not-ready,clear-after=3",
           .keys = "<Enter>uf<wait>s<wait>*.pal<Enter><wait><dump>y<wait><dump>y<wait><dump>" + quit,
           .screens = {{"Diskette problem, retry?"}, {"Diskette problem, retry?"}, {"Files:  Copy", "retry?"}},
           .data = palette_only},
          {.answer = "no", .faults = "D:not-ready",
           .keys = "<Enter>uf<wait>a<wait><dump>n<wait><dump> <wait><Esc><wait><Esc><wait><Esc><wait>y",
           .screens = {{"Diskette problem, retry?"}, {"Unable to build list of files", "No matching files"}},
           .data = palette_only}}},
        // A read that fails and is not retried is no file of the wrong size.
        {"Unable to read from file \"work.pal\", retry?", palette_only, {},
         {{.answer = "yes", .faults = "D:read-error-at=10,clear-after=2",
           .keys = activate + "y<wait><dump>y<wait><dump>" + quit,
           .screens = {{"Unable to read from file \"work.pal\", retry?"},
                       {"Unable to read from file \"work.pal\", retry?"},
                       {"Palette: work", "retry?"}},
           .data = palette_only},
          {.answer = "no", .faults = "D:read-error-at=10", .keys = activate + "n<wait><dump>" + quit,
           .screens = {{"Unable to read from file \"work.pal\", retry?"}, {"Palette: (none)", "Incorrect file size"}},
           .data = palette_only}}},
        save_row("Unable to create file \"work.pal\", retry?", "D:write-protected"),
        save_row("Unable to write to file \"work.pal\", retry?", "D:write-error-at=5"),
        // The first close on D: ends the read of the palette, the second is
        // the create's own; the third is the save's.
        save_row("Unable to close file \"work.pal\", retry?", "D:close-error@3"),
        // A save that fills the disk does not go on: Yes asks for room, and
        // the save says it did not save; F10 once there is room saves.
        {disk_full, palette_only, {},
         {{.answer = "yes", .faults = "D:full-after=20,clear-after=1",
           .keys = edit + "y<wait><dump> <wait><F10><wait><dump>" + quit,
           .screens = {{disk_full}, not_saved, {"Palettes:  Activate"}}, .data = saved},
          {.answer = "no", .faults = "D:full-after=20", .keys = edit + "n" + drop_changes + quit,
           .screens = {{disk_full}, not_saved}, .data = palette_only}}},
        // A copy that fills the diskette starts again on a new one; No
        // leaves nothing of it.
        {disk_full + " (copy)", palette_only, {},
         {{.answer = "yes", .faults = "A:full-after=100,clear-after=1",
           .keys = copy_to_a + "y<wait><dump><disk a:floppy2> <wait><dump>" + quit,
           .screens = {{disk_full}, {"Insert new diskette, press any key"}, {"Files:  Copy", "not copied"}},
           .data = palette_only, .floppy1 = {}, .floppy2 = palette_only},
          {.answer = "no", .faults = "A:full-after=100", .keys = copy_to_a + "n<wait><dump> " + quit,
           .screens = {{disk_full}, {"File \"work.pal\" not copied"}}, .data = palette_only},
          // Esc ends the whole copy at once, leaving nothing of it.
          {.answer = "esc", .faults = "A:full-after=100", .keys = copy_to_a + "<Esc><wait><dump>" + quit,
           .screens = {{disk_full}, {"Files:  Copy", "Insert new diskette"}}, .data = palette_only}}},
        {"Unable to create file \"work.mac\", retry?", {{"work.mac", empty_macros}}, {},
         {{.answer = "yes", .faults = "D:write-protected,clear-after=1", .keys = edit_macros + "y<wait><dump>" + quit,
           .screens = {{"Unable to create file \"work.mac\", retry?"}, {"Macros:  Activate", "not saved"}},
           .data = {{"work.mac", empty_macros}, {"work.bma", empty_macros}}},
          {.answer = "no", .faults = "D:write-protected", .keys = edit_macros + "n<wait><dump> " + quit,
           .screens = {{"Unable to create file \"work.mac\", retry?"}, {"File \"work.mac\" not saved"}},
           .data = {{"work.mac", empty_macros}}}}},
        {"Output device not ready, retry or abort? (R/A)", palette_only, {},
         {{.answer = "yes", .faults = "", .keys = printout + "r<wait><dump>" + quit,
           .screens = {{"Output device not ready, retry or abort? (R/A)"}, {"Files:  Copy", "not ready"}},
           .data = palette_only, .printer = printer_on_later, .printed = "DIRECTORY: d:\\"},
          {.answer = "no", .faults = "", .keys = printout + "a<wait><dump>" + quit,
           .screens = {{"Output device not ready, retry or abort? (R/A)"}, {"Files:  Copy", "not ready"}},
           .data = palette_only, .printer = "pipe:exit 1"}}},
        // The job went into the command's pipe, and the command failed:
        // asked at the job's end; R prints the whole job again.
        {"Output device not ready, retry or abort? (R/A) (job lost)", palette_only, {},
         {{.answer = "yes", .faults = "", .keys = printout + "r<wait><dump>" + quit,
           .screens = {{"Output device not ready, retry or abort? (R/A)"}, {"Files:  Copy", "not ready"}},
           .data = palette_only, .printer = printer_loses_first_job, .printed = "DIRECTORY: d:\\",
           .fault_name = "LPT1 command loses the first job"},
          {.answer = "no", .faults = "", .keys = printout + "a<wait><dump>" + quit,
           .screens = {{"Output device not ready, retry or abort? (R/A)"}, {"Files:  Copy", "not ready"}},
           .data = palette_only, .printer = "pipe:sleep 0.2; exit 1", .fault_name = "LPT1 command loses every job"}}},
        // Messages with nothing to retry: a key takes them away.
        {"Unable to erase file", palette_only, {},
         {{.answer = "key", .faults = "D:write-protected", .keys = mark + "e<wait>y<wait><dump> " + quit,
           .screens = {{"Unable to erase file"}}, .data = palette_only}}},
        {"Unable to rename file", palette_only, {},
         {{.answer = "key", .faults = "D:write-protected", .keys = mark + "rnew<Enter><wait><dump> " + quit,
           .screens = {{"Unable to rename file"}}, .data = palette_only}}},
    };
}

class FaultMatrix : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/vrx-fault-system-XXXXXX";
        system_ = mkdtemp(pattern);
        std::string errors;
        ASSERT_TRUE(vrx::test::install_system(system_, &errors)) << errors;
        // The data directory is drive D:, so that the faults there leave
        // the system's own files alone.
        std::string setup = slurp(system_ / "setup.$");
        size_t line9 = 0;
        for (int i = 0; i < 9; ++i) line9 = setup.find("\r\n", line9) + 2;
        setup.replace(line9, setup.find("\r\n", line9) - line9, "d:\\");
        write_file(system_ / "setup.$", setup);
    }
    static void TearDownTestSuite() { fs::remove_all(system_); }

    void SetUp() override {
        char pattern[] = "/tmp/vrx-fault-run-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // vrx on a fresh system with the row's files; its exit status.
    int run(const Row& row, const Answer& r) {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        fs::copy(system_, dir_ / "c", fs::copy_options::recursive);
        for (const char* d : {"d", "floppy1", "floppy2", "screens"}) fs::create_directories(dir_ / d);
        for (const auto& [name, bytes] : row.data_before) write_file(dir_ / "d" / name, bytes);
        for (const auto& [name, bytes] : row.floppy2_before) write_file(dir_ / "floppy2" / name, bytes);
        write_file(dir_ / "keys.txt", r.keys);
        const std::string drives = "C=" + (dir_ / "c").string() + ";D=" + (dir_ / "d").string() +
                                   ";A=" + (dir_ / "floppy1").string() + "|" + (dir_ / "floppy2").string();
        setenv("VRX_FRONTEND", "headless", 1);
        setenv("VRX_KEYS", (dir_ / "keys.txt").c_str(), 1);
        setenv("VRX_SCREENS", (dir_ / "screens").c_str(), 1);
        setenv("VRX_DRIVES", drives.c_str(), 1);
        setenv("VRX_FAULTS", r.faults.c_str(), 1);
        setenv("VRX_LPT1", r.printer.c_str(), 1);
        std::string command = "cd " + (dir_ / "c").string() + " && timeout 60 " + (build_dir() / "vrx").string() +
                              " 2>" + (dir_ / "errors.txt").string();
        int raw = std::system(command.c_str());
        for (const char* name : {"VRX_FRONTEND", "VRX_KEYS", "VRX_SCREENS", "VRX_DRIVES", "VRX_FAULTS", "VRX_LPT1"})
            unsetenv(name);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string screen(size_t n) const {
        char name[32];
        std::snprintf(name, sizeof name, "screen-%03zu.txt", n);
        return slurp(dir_ / "screens" / name);
    }

    fs::path dir_;
    static fs::path system_;
};

fs::path FaultMatrix::system_;

// One line per question and answer: what was set, what came of it.
TEST_F(FaultMatrix, EveryQuestionAnsweredEachWayLeavesTheFilesWhole) {
    std::ostringstream table;
    table << "question | answer | faults | outcome\n";
    for (const Row& row : fault_rows(dir_)) {
        for (const Answer& r : row.answers) {
            SCOPED_TRACE(row.question + " / " + r.answer);
            bool failed = false;
            auto check = [&](bool holds, const std::string& what) {
                if (holds) return;
                failed = true;
                ADD_FAILURE() << what;
            };
            const int status = run(row, r);
            check(status == 0, "exit status " + std::to_string(status) + "\n" + slurp(dir_ / "errors.txt"));
            for (size_t i = 0; i < r.screens.size(); ++i) {
                const std::string text = screen(i + 1);
                const std::string where = "screen " + std::to_string(i + 1) + "\n" + text;
                check(text.find(r.screens[i].shows) != std::string::npos,
                      "shows no \"" + r.screens[i].shows + "\": " + where);
                check(r.screens[i].lacks.empty() || text.find(r.screens[i].lacks) == std::string::npos,
                      "shows \"" + r.screens[i].lacks + "\": " + where);
            }
            check(screen(r.screens.size() + 1).empty(), "more screens than checks");
            for (const auto& [folder, expected] : {std::pair{"d", &r.data}, std::pair{"floppy1", &r.floppy1},
                                                   std::pair{"floppy2", &r.floppy2}}) {
                const Folder found = contents(dir_ / folder);
                check(found == *expected,
                      std::string(folder) + " holds " + describe(found) + ", not " + describe(*expected));
            }
            const std::string printed = slurp(dir_ / "printer.out");
            check(r.printed.empty() ? printed.empty() : printed.find(r.printed) != std::string::npos,
                  "the printer had: " + printed);
            const std::string fault = !r.fault_name.empty() ? r.fault_name
                                      : !r.faults.empty()    ? r.faults
                                      : r.printer.empty()  ? "none"
                                      : r.printed.empty()  ? "LPT1 command always fails"
                                                           : "LPT1 command fails three times";
            table << row.question << " | " << r.answer << " | " << fault << " | " << (failed ? "FAILED" : "as expected")
                  << "\n";
        }
    }
    std::cout << table.str();
    if (HasFailure()) ADD_FAILURE() << "the questions reached:\n" << table.str();
}

}  // namespace
