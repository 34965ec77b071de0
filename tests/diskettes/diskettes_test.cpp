// The distribution diskettes as the build writes them: each file the
// installer copies is on the diskette it is copied from, the device list
// and the font list are what their readers take, and vrx.exe starts the
// shell.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path diskettes = VRX_DISKETTES_DIR;
// Each name is also a folder under `diskettes`.
const std::vector<std::string> diskette_names = {"system", "drivers1", "drivers2", "art", "graphs", "layout", "words"};

// Binary mode keeps CR LF as it is in the file. A file that cannot be opened reads as "", so
// callers see a missing file as an empty one.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a system text file; each must end with CR LF.
std::vector<std::string> crlf_lines(const fs::path& path) {
    std::string text = file_text(path);
    std::vector<std::string> lines;
    size_t start = 0;
    // A closing CR LF adds no extra line: "a", CR LF, CR LF gives "a" and "", then `start` reaches
    // the end of the text.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << path << ": line " << lines.size() + 1 << " lacks CR LF";
        // Without a CR LF there is no next start, so the unfinished tail is reported above and
        // left out of the result.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Everything from the first dot on is replaced, so "printer.1" and "printer.2" both give
// "printer.dd" and share one driver. A name without a dot comes back unchanged.
std::string driver_file(const std::string& entry) {
    size_t dot = entry.find('.');
    return dot == std::string::npos ? entry : entry.substr(0, dot) + ".dd";
}

// A base of 1 to 8 characters and an extension of at most 3. The search for a second dot is needed
// because "a.b.c" has the extension "b.c", which is short enough to pass the length test.
bool dos_name(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos;
}

struct DeviceClass { std::string keyword, default_entry, diskette; };
// The order matters: `device_entries` looks for the keywords in this sequence, and its result is
// indexed in step with this table. An empty default entry means the class has no default driver to
// copy.
const std::vector<DeviceClass> classes = {
    {"DISPLAY", "display.1", "drivers2"}, {"PRINTER", "printer.1", "drivers2"},
    {"PLOTTER", "plotter.1", "drivers1"}, {"SPECIAL", "special.1", "drivers1"},
    {"INPUT", "input.1", "drivers1"},     {"META_IN", "", "drivers1"},
    {"META_OUT", "", "drivers1"},         {"MODEM", "modem.1", "drivers1"},
};

// The entries of each class, from lines 3 to 120 of the device list.
std::vector<std::vector<std::string>> device_entries(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> entries(classes.size());
    // Counts the keywords found so far, so `entries[next - 1]` is the open class. Only the next
    // keyword due is recognised; one out of turn is stored as an entry, and the count checked at
    // the end falls short.
    size_t next = 0;
    // Finding END raises `next` to one more than the number of classes and stops the loop, before
    // a later line could index past the last class.
    for (size_t i = 2; i < lines.size() && next <= classes.size(); ++i) {
        const std::string keyword = next < classes.size() ? classes[next].keyword : "END";
        if (lines[i] == keyword) ++next;
        else if (next >= 1) entries[next - 1].push_back(lines[i]);
    }
    EXPECT_EQ(next, classes.size() + 1) << "a keyword is missing or out of order";
    return entries;
}

TEST(Diskettes, DeviceListHas120LinesAndTheKeywordsInOrder) {
    std::vector<std::string> lines = crlf_lines(diskettes / "system" / "devices.$");
    ASSERT_EQ(lines.size(), 120u);
    std::vector<std::string> keywords;
    // Searches all lines for all keywords, END's successors included, so a repeated or late
    // keyword fails here although `device_entries` would stop before it.
    for (size_t i = 2; i < lines.size(); ++i)
        for (const char* k : {"DISPLAY", "PRINTER", "PLOTTER", "SPECIAL", "INPUT", "META_IN", "META_OUT", "MODEM", "END"})
            if (lines[i] == k) keywords.push_back(k);
    EXPECT_EQ(keywords, (std::vector<std::string>{"DISPLAY", "PRINTER", "PLOTTER", "SPECIAL", "INPUT", "META_IN",
                                                   "META_OUT", "MODEM", "END"}));
    std::vector<std::vector<std::string>> entries = device_entries(lines);
    for (size_t k = 0; k < classes.size(); ++k) {
        EXPECT_FALSE(entries[k].empty()) << classes[k].keyword << " names no driver";
        for (const std::string& entry : entries[k]) {
            // Twelve is the longest 8.3 name: 8 characters, the dot and 3 more. The dot is
            // required below because `driver_file` adds ".dd" only to a name that has one.
            EXPECT_LE(entry.size(), 12u) << entry;
            EXPECT_TRUE(dos_name(entry) && entry.find('.') != std::string::npos) << classes[k].keyword << ": " << entry;
        }
    }
}

TEST(Diskettes, FontListHas20LinesWithTheFontsFirst) {
    std::vector<std::string> lines = crlf_lines(diskettes / "system" / "fonts.$");
    ASSERT_EQ(lines.size(), 20u);
    size_t fonts = 0;
    while (fonts < lines.size() && !lines[fonts].empty()) ++fonts;
    EXPECT_GT(fonts, 0u);
    for (size_t i = fonts; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << "line " << i + 1 << " after an empty one";
}

// What the installer copies, by diskette, from the lists on the system
// diskette and the fixed names.
std::map<std::string, std::string> copied_files() {
    // Keyed by file name, so entries that share a driver collapse into one. A later assignment to
    // the same name replaces the diskette given earlier.
    std::map<std::string, std::string> where = {
        {"vrx.exe", "system"},       {"ovsystem", "system"},      {"devices.$", "system"},
        {"fonts.$", "system"},       {"lum.ct", "system"},        {"qta_vdi.dd", "drivers1"},
        {"ovart", "art"},            {"rm104551.fnt", "art"},     {"rm114551.fnt", "art"},
        {"rm124551.fnt", "art"},     {"ovgraphs", "graphs"},      {"ovlayout", "layout"},
        {"milotus.dd", "layout"},    {"ovwords", "words"},
    };
    for (const std::string& font : crlf_lines(diskettes / "system" / "fonts.$"))
        if (!font.empty()) where[font] = "drivers1";
    std::vector<std::vector<std::string>> entries = device_entries(crlf_lines(diskettes / "system" / "devices.$"));
    for (size_t k = 0; k < classes.size(); ++k) {
        // A number beyond the class's entries chooses its default.
        if (!classes[k].default_entry.empty()) where[driver_file(classes[k].default_entry)] = classes[k].diskette;
        for (const std::string& entry : entries[k]) where[driver_file(entry)] = classes[k].diskette;
    }
    return where;
}

TEST(Diskettes, EveryFileTheInstallerCopiesIsOnItsDisketteAndNoOther) {
    const std::map<std::string, std::string> where = copied_files();
    for (const auto& [file, diskette] : where) {
        EXPECT_TRUE(fs::is_regular_file(diskettes / diskette / file)) << file << " missing on " << diskette;
        // A file found on a second diskette fails too, which also keeps the copying into one
        // folder in the last test free of clashes.
        for (const std::string& other : diskette_names) {
            if (other == diskette) continue;
            EXPECT_FALSE(fs::exists(diskettes / other / file)) << file << " also on " << other;
        }
    }
    for (const std::string& diskette : diskette_names)
        for (const auto& entry : fs::directory_iterator(diskettes / diskette)) {
            // This pass covers whatever lies on the diskettes, including files that `copied_files`
            // does not name.
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(dos_name(name)) << diskette << "/" << name << " is no name DOS shows";
            EXPECT_GT(entry.file_size(), 0u) << diskette << "/" << name;
        }
}

TEST(Diskettes, StandInsSayWhatTheyAreInTheirFirstLine) {
    for (const auto& [file, diskette] : copied_files()) {
        if (!file.ends_with(".dd") && !file.ends_with(".fnt")) continue;
        std::string text = file_text(diskettes / diskette / file);
        // Without a CR LF the whole text counts as the first line. A missing file gives "" and
        // fails the prefix check.
        std::string first = text.substr(0, text.find("\r\n"));
        // The drivers the machine carries say so.
        const bool native = file == "qta_vdi.dd" || file == "cgmin.dd" || file == "cgmout.dd";
        EXPECT_TRUE(first.starts_with((native ? "vrx driver " : "vrx stand-in ") + file + ": "))
            << diskette << "/" << file << ": " << first;
    }
}

// The installer's copies have no execute bit; sh starts vrx.exe from any
// directory. The shell runs in the copy's folder, its C: drive: with every
// diskette's files there and a setup file naming a program, it reaches its
// Programs menu, which an empty key script then leaves on the screen.
TEST(Diskettes, AnInstalledCopyOfVrxExeStartsTheShellInItsFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path installed = fs::temp_directory_path() / ("vrx-installed-" + std::to_string(::getpid()));
    fs::remove_all(installed);
    fs::create_directories(installed);
    for (const std::string& diskette : diskette_names)
        for (const auto& entry : fs::directory_iterator(diskettes / diskette)) {
            // `copy_file` throws if the target exists, so two diskettes with a file of the same
            // name end the test here.
            fs::copy_file(entry.path(), installed / entry.path().filename());
            fs::permissions(installed / entry.path().filename(), fs::perms::owner_read | fs::perms::owner_write);
        }
    {
        std::ofstream setup(installed / "setup.$", std::ios::binary);
        for (int line = 0; line < 100; ++line) setup << (line == 81 ? "Words" : "") << "\r\n";
    }
    std::ofstream(installed / "keys.txt") << "";
    // Starting from / shows that the shell finds its folder without the current directory's help,
    // and `env -u` drops any VRX_DRIVES set where the tests run. Standard error goes to a file,
    // which is searched for the menu below.
    const std::string command = "cd / && env -u VRX_DRIVES VRX_KEYS=" + (installed / "keys.txt").string() +
                                " sh " + (installed / "vrx.exe").string() + " 2>" + (installed / "err.txt").string();
    int status = std::system(command.c_str());
    std::string said = file_text(installed / "err.txt");
    // `std::system` returns a wait status, so the exit code is read only after WIFEXITED confirms
    // a normal exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status << "\n" << said;
    EXPECT_NE(said.find("|Programs:  Words"), std::string::npos) << said;
    EXPECT_NE(file_text(diskettes / "system" / "vrx.exe").find(VRX_PROGRAM), std::string::npos)
        << "the image starts this build's shell";
    // Reached even when a check above failed, since EXPECT does not leave the test; `said` already
    // holds the output for the messages.
    fs::remove_all(installed);
}

}  // namespace
