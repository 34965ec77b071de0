// A walk through every menu, prompt, page and message of the installed
// system, with F1 pressed at each help location the first time it comes
// up: every one must have a page of its own, and every full-mode menu its
// autohelp lines, one per item, in the menu's order.
#include <cctype>
#include <filesystem>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "lib/palette/palette_test_support.h"
#include "lib/core/setup_lines.h"
#include "overlays/sources/installed_system_test_fixture.h"

namespace vrx::test {
namespace {

// One wait of the walk: the text the screen shows then, and the keys.
struct Step {
    std::string shows;
    std::string keys;
};

std::string hex(uint16_t location) {
    std::ostringstream out;
    out << std::hex << std::setw(4) << std::setfill('0') << location;
    return out.str();
}

class HelpWalkTest : public InstalledSystemTest {
protected:
    HelpWalkTest() {
        set_setup_line(setup_line::autohelp, "2");  // autohelp on
        // The start-up tells what is missing, each with a page of its own.
        for (const char* file : {"devices.$", "fonts.$", "lum.ct"}) std::filesystem::remove(tm.host_path("C", file));
        tm.write_host_file("C", "data/plan.pal", palette_text("plan.pal", {{"7", "red"}}));
        on_each_wait = [this](TestMachine& t) { return look(t); };
    }

    std::string whole_screen(TestMachine& t) const {
        std::string text;
        for (int row = 1; row <= 25; ++row) text += t.row_text(row) + "\n";
        return text;
    }

    // F1 at a place not seen before, the check of the page it opens, or
    // the next step of the walk.
    bool look(TestMachine& t) {
        const std::string screen = whole_screen(t);
        if (in_help) {
            in_help = false;
            const bool page = t.row_text(24).find("F10=Done") != std::string::npos &&
                              screen.find("Location =") == std::string::npos;
            if (!page) missing.push_back(place + "\n" + screen);
            t.keys("<Esc>");
            return true;
        }
        // File names as DOS takes them: "ovWords" is ovwords.
        std::string file = ctx.overlay.current_overlay_file;
        for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::pair<std::string, uint16_t> here{file, ctx.menu.help_location};
        if (visited.insert(here).second) {
            place = here.first + " " + hex(here.second);
            in_help = true;
            t.keys("<F1>");
            return true;
        }
        check_autohelp(t, screen);
        if (walk.empty()) return false;  // the machine halts the test with its screen
        const Step step = walk.front();
        walk.pop_front();
        EXPECT_NE(screen.find(step.shows), std::string::npos) << "expected " << step.shows << "\n" << t.screen();
        t.keys(step.keys);
        return true;
    }

    // While a full-mode menu shows its autohelp, the message row describes
    // the highlighted item, and starts with its name.
    void check_autohelp(TestMachine& t, const std::string& screen) {
        EXPECT_EQ(screen.find("Autohelp location ="), std::string::npos) << t.screen();
        if (!ctx.help.autohelp_published) return;
        const ActiveMenu& menu = ctx.menu.active_menu;
        const std::string& item = menu.items.at(size_t(menu.current - 1));
        EXPECT_TRUE(row_starts_with(t, 23, item + ": ")) << menu.prompt;
        ++autohelp_lines_seen;
    }

    std::deque<Step> walk;
    std::set<std::pair<std::string, uint16_t>> visited;  // (overlay file, help location)
    bool in_help = false;
    std::string place;
    std::vector<std::string> missing;  // the places without a page, with their screen
    int autohelp_lines_seen = 0;
};

std::vector<Step> repeat(const std::string& shows, const std::string& keys, int times) {
    return std::vector<Step>(size_t(times), Step{shows, keys});
}

TEST_F(HelpWalkTest, EveryReachableHelpLocationHasAPage) {
    std::vector<Step> steps{
        {"Device list file not found", " "},
        {"Unable to prepare system font list", " "},
        {"Unable to prepare system color table", " "},
    };
    auto add = [&steps](std::vector<Step> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    // The Programs menu's items, each program with its Select option menu.
    add(repeat("Programs:", "<Right>", 5));
    // The Words program: its menu, the chart pages, the prompts.
    add({{"Programs:", "w"}});
    add(repeat("Words:", "<Right>", 7));
    add({{"Words:", "c"},
         {"Enter image definition name", "walk<Enter>"},
         {"use a template", "n"},
         // The file list of the palette field, and its messages.
         {"Chart page 1 of 5", "<End><F8>"},
         {"Directory: ", "<F2>"},
         {"Enter new directory", "<Enter>"},
         {"No directory specified", " "},
         {"Directory: ", "<Esc>"},
         {"Chart page 1 of 5", "<PgDn>"},
         {"Chart page 2 of 5", "<PgDn>"},
         {"Chart page 3 of 5", "<PgDn>"},
         {"Chart page 4 of 5", "<PgDn>"},
         {"Chart page 5 of 5", "<Esc>"},
         {"Words:", "e"},
         {"Enter word chart name", "<Esc>"},
         // A chart that is not there: the file layer's question, in Words.
         {"Words:", "e"},
         {"Enter word chart name", "nosuch<Enter>"},
         {"\"nosuch.wdf\" not found, retry?", "n"},
         // Recording a macro with no macro file active, in Words.
         {"Words:", "<C-F10>"},
         {"No macro file active", " "},
         {"Words:", "<Right><Right><Right><Right><Enter>"},
         {"Select option:", "<Esc>"},
         {"Words:", "<Esc>"}});
    // The Graphs program: its menu and the graph pages.
    add({{"Programs:", "g"}});
    add(repeat("Graphs:", "<Right>", 7));
    add({{"Graphs:", "c"},
         {"Enter image definition name", "walk<Enter>"},
         {"use a template", "n"},
         {"Graph page 1 of 5", "<PgDn>"},
         {"Graph page 2 of 5", "<PgDn>"},
         {"Graph page 3 of 5", "<PgDn>"},
         {"Graph page 4 of 5", "<PgDn>"},
         {"Graph page 5 of 5", "<Esc>"},
         {"Graphs:", "<Left><Left><Enter>"},
         {"Select option:", "<Esc>"},
         {"Graphs:", "<Esc>"}});
    for (const char* program : {"Art", "Layout"}) {
        add({{"Programs:", std::string(1, program[0])},
             {std::string(program) + " program", "s"},
             {"Select option:", "<Esc>"},
             {std::string(program) + " program", "m"}});
    }
    add({{"Programs:", "<Esc>"}, {"Do you wish to quit?", "n"}, {"Programs:", "s"}});
    // The System menu and its parts.
    add(repeat("System:", "<Right>", 5));
    add({{"System:", "c"}, {"Communications", "x"}});
    // The Output program's menu, and under each item the choice of images.
    add({{"System:", "o"}});
    add(repeat("Output:", "<Right>", 3));
    for (const char* destination : {"s", "p", "f"}) {
        add({{"Output:", destination}});
        add(repeat("Images of:", "<Right>", 2));
        add({{"Images of:", "<Esc>"}});
    }
    add({{"Output:", "<Esc>"}});
    // The Projects program's menu, each item in turn.
    add({{"System:", "p"}});
    add(repeat("Projects:", "<Right>", 5));
    add({{"Projects:", "<Esc>"}});
    add({{"System:", "s"},
         {"Setup page 1 of 4", "<PgDn>"},
         {"Setup page 2 of 4", "<PgDn>"},
         {"Setup page 3 of 4", "<PgDn>"},
         {"Setup page 4 of 4", "<Esc>"},
         // The printer port's choice was stored as the page was passed.
         {"Cancel without updating?", "y"}});
    // Utilities, and Files with its kinds, its menu and its messages.
    add({{"System:", "u"}});
    add(repeat("Utilities:", "<Right>", 3));
    add({{"Utilities:", "f"},
         {"File type:", "o"},
         {"Other types:", "<Esc>"},
         {"Utilities:", "f"},
         {"File type:", "s"},
         {"Enter file specification", "<Enter>"},
         {"Files:", "c"},
         {"No entries marked", " "},
         {"Files:", "d"},
         {"Enter new directory", "nowhere<Enter>"},
         {"Invalid directory", " "},
         {"Files:", "d"},
         {"Enter new directory", "<Enter>"},
         {"No directory specified", " "},
         {"Files:", "<F7>"},
         {"Files:", "s"},
         {"Primary sort key:", "<Enter>"},
         {"Secondary sort key:", "<Enter>"},
         {"Files:", "<Esc>"}});
    // Macros and Palettes: every item, and the prompts and messages.
    add({{"Utilities:", "m"}});
    add(repeat("Macros:", "<Right>", 6));
    add({{"Macros:", "a"},
         {"Enter macro file name", "<Esc>"},
         {"Macros:", "d"},
         {"No macro file active", " "},
         {"Macros:", "p"},
         {"Enter macro file name", "<Esc>"},
         {"Macros:", "r"},
         {"Enter file name", "<Esc>"},
         {"Macros:", "<Esc>"},
         {"Utilities:", "p"}});
    add(repeat("Palettes:", "<Right>", 6));
    add({{"Palettes:", "a"},
         {"Enter palette name", "<Esc>"},
         {"Palettes:", "d"},
         {"No palette file active", " "},
         {"Palettes:", "c"},
         {"Enter palette name", "walk<Enter>"},
         {"use a template", "n"},
         {"Palette page 1 of 2", "<PgDn>"},
         {"Palette page 2 of 2", "<Esc>"},
         {"Palettes:", "e"},
         {"Enter palette name", "<Esc>"},
         {"Palettes:", "p"},
         {"Enter palette name", "<Esc>"},
         {"Palettes:", "r"},
         {"Enter file name", "<Esc>"},
         {"Palettes:", "<Esc>"},
         {"Utilities:", "<Esc>"},
         {"System:", "<Esc>"},
         {"Programs:", "<Esc>"},
         {"Do you wish to quit?", "y"}});
    walk.assign(steps.begin(), steps.end());
    EXPECT_EQ(run_shell(ctx), 0);
    EXPECT_TRUE(walk.empty()) << walk.size() << " steps of the walk were not reached";

    std::string report;
    for (const std::string& m : missing) report += m + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " places without a help page:\n" << report;

    // The walk went where it was meant to: the menus' items, the pages and
    // the messages on the way.
    std::set<uint16_t> system_locations;
    for (const auto& [file, location] : visited)
        if (file == "ovsystem") system_locations.insert(location);
    std::vector<uint16_t> wanted{0x1000, 0x2000, 0x3000, 0x7000, 0x8000, 0x01F5, 0x01F6, 0x01F7, 0x01F8,
                                 0x01FF, 0x0200, 0xF005, 0xF006, 0xF007, 0xF009, 0xF01E, 0xF020,
                                 0xF021, 0xF022};
    for (uint16_t item = 1; item <= 5; ++item) wanted.push_back(uint16_t(0x8000 + 0x100 * item));
    for (uint16_t item = 1; item <= 3; ++item) wanted.push_back(uint16_t(0x8500 + 0x10 * item));
    for (uint16_t item = 1; item <= 6; ++item) {
        wanted.push_back(uint16_t(0x8520 + item));
        wanted.push_back(uint16_t(0x8530 + item));
    }
    for (uint16_t location : wanted) EXPECT_TRUE(system_locations.count(location)) << hex(location);
    for (const char* file : {"ovwords", "ovgraphs", "ovart", "ovlayout"})
        EXPECT_TRUE(visited.count({file, 0})) << file << ": Select option";
    for (uint16_t location : {0x1100, 0x1200, 0x1300, 0x1400, 0x1500, 0x1600, 0x1700, 0x65, 0x66, 0x67, 0x68, 0x69, 0xFF07, 0xF022, 0xF006})
        EXPECT_TRUE(visited.count({"ovwords", location})) << "ovwords " << hex(location);
    for (uint16_t location : {0x2100, 0x2200, 0x2300, 0x2400, 0x2500, 0x2600, 0x2700, 0x65, 0x66, 0x67, 0x68, 0x69})
        EXPECT_TRUE(visited.count({"ovgraphs", location})) << "ovgraphs " << hex(location);
    EXPECT_GT(autohelp_lines_seen, 30);
}

}  // namespace
}  // namespace vrx::test
