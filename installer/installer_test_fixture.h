// An installer on a test machine: distribution files on drive A:, the
// target on C: (and D:), and an operator that answers the diskette
// prompts with Enter, the Y/N questions from a list and the messages with
// a key, noting each.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/install_answers.h"
#include "installer/installer.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/files/file_access.h"
#include "lib/linker/overlay_description.h"
#include "lib/screen/screen_ops.h"
#include "overlays/sources/overlay_sources.h"
#include "tests/harness/test_machine.h"
#include "tests/harness/context_balance.h"

namespace vrx::test {

// The sections of a device list and its 120 lines as a file.
inline const std::vector<std::string>& fixture_sections() {
    // The order matters to the tests, which use positions: 2 is vga.1, 9 polaroid.1, 14 cgmin.2,
    // and 12 to 18 are rotated as a block. A new entry shifts them, and also the device numbers
    // used as answers.
    static const std::vector<std::string> sections = {
        "DISPLAY", "ega.drv", "vga.1", "herc.1", "PRINTER", "epson.1", "PLOTTER", "hp7475.1", "SPECIAL", "polaroid.1",
        "INPUT", "mouse.1", "META_IN", "picin.1", "cgmin.2", "META_OUT", "cgmout.1", "MODEM", "hayes.1", "END"};
    return sections;
}

inline std::string device_list_file(size_t lines = 120, const std::vector<std::string>& sections = fixture_sections()) {
    std::vector<std::string> all{"Devices", ""};
    all.insert(all.end(), sections.begin(), sections.end());
    // Two heading lines and the 20 sections make 22; the rest up to the wanted count are empty
    // lines. A count below 22 would cut sections off.
    all.resize(lines);
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

// Every file of the distribution diskettes, by diskette.
inline const std::map<std::string, std::vector<std::string>>& distribution() {
    // The grouping by diskette only goes into the text of each file; write_distribution puts them
    // all on one drive.
    static const std::map<std::string, std::vector<std::string>> files = {
        {"SYSTEM", {"vrx.exe", "ovsystem", "devices.$", "fonts.$", "lum.ct"}},
        {"DRIVERS I", {"roman.fnt", "swiss.fnt", "qta_vdi.dd", "picin.dd", "cgmin.dd", "cgmout.dd", "mouse.dd",
                       "hayes.dd", "hp7475.dd", "polaroid.dd"}},
        {"DRIVERS II", {"ega.dd", "vga.dd", "herc.dd", "epson.dd"}},
        {"ART", {"ovart", "rm104551.fnt", "rm114551.fnt", "rm124551.fnt"}},
        {"GRAPHS", {"ovgraphs"}},
        {"LAYOUT", {"ovlayout", "milotus.dd"}},
        {"WORDS", {"ovwords"}},
    };
    return files;
}

// Plays the user for install_system: when the machine waits for a key, answer reads the message
// row, notes the text as prompt, question or message, and types the reply. A test sets the answers
// and the replies first, runs the installation, then compares the three lists and the drives.
class InstallerTest : public ::testing::Test {
public:  // table cases arrange the test through it
    InstallerTest() : tm(TestMachineOptions{"AD", 0, {}}), ctx(tm.machine()) {
        tm->clock.set_manual(0, 1);  // the two-second pauses pass in reads, not in real time
        fill_screen_op_table(ctx);
        ctx.help.help_screen_buffer = tm->heap.allocate(4096);
        ctx.screen.work_screen_buffer = tm->heap.allocate(4096);
        install_critical_error_handler(ctx);
        // Each slot gets a string of its own, so an answer that a test never sets reads as empty
        // and the destructor can free them all alike.
        for (machine::FarPtr& p : storage) p = dup_string(ctx, "");
        write_distribution("A");
        tm.on_wait([this](TestMachine& t) { answer(t); });
    }
    // The body runs before any member is destroyed, so the strings are freed while ctx and the
    // machine still exist.
    ~InstallerTest() override { lines_free(ctx, answers); }

    void write_distribution(const std::string& drive) {
        for (const auto& [diskette, names] : distribution())
            for (const std::string& name : names) tm.write_host_file(drive, name, name + " from the " + diskette + " diskette\r\n");
        // Replaces the one-line text just written under this name with a real list; fonts.$ is
        // treated the same way below.
        tm.write_host_file(drive, "devices.$", device_list_file());
        std::string fonts = "roman.fnt\r\nswiss.fnt\r\n";
        // Two names and 18 empty lines make the 20 lines that read_font_list requires.
        for (int i = 0; i < 18; ++i) fonts += "\r\n";
        tm.write_host_file(drive, "fonts.$", fonts);
    }

    // The answers of a whole-system installation onto C: of every program.
    void whole_system(std::vector<std::pair<int16_t, std::string>> changes = {}) {
        std::vector<std::pair<int16_t, std::string>> all = {
            {install::kind, "1"},   {install::words, "1"},   {install::graphs, "1"},  {install::layout, "1"},
            {install::art, "1"},    {install::source_drive, "A"}, {install::target_drive, "C"},
            {install::target_kind, "1"}, {install::display, "2"}, {install::printer, "1"}};
        // Changes come after the defaults and are set in order, so the later value wins. Lines in
        // neither list, such as input or plotter, keep what an earlier call or installation left
        // in them.
        all.insert(all.end(), changes.begin(), changes.end());
        for (auto& [line, value] : all) lines_set(ctx, answers, size_t(line), value);
    }

    std::string answer_at(int16_t line) { return ctx.machine.memory.read_string(answers[size_t(line)]); }

    // The names of the files in the root of a drive.
    std::set<std::string> files_on(const std::string& drive) const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tm.host_path(drive)))
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        return names;
    }

    // A missing file gives no lines. The final line end adds no empty line: "a\r\nb\r\n" gives
    // two. A last line without an end is kept.
    std::vector<std::string> read_lines(const std::string& drive, const std::string& name) const {
        std::vector<std::string> lines;
        std::optional<std::string> text = tm.read_host_file(drive, name);
        if (!text) return lines;
        size_t at = 0;
        while (at < text->size()) {
            size_t end = text->find("\r\n", at);
            if (end == std::string::npos) end = text->size();
            lines.push_back(text->substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    void answer(TestMachine& t) {
        const std::string row = t.row_text(23);
        const std::string text = row.substr(0, row.find_last_not_of(' ') + 1);
        if (text.ends_with("press ENTER") || text == "Press ENTER to begin") {
            prompts.push_back(text);
            // Called before the key is typed, so a test sees the drives as they were at the prompt
            // and can put keys of its own ahead.
            if (on_prompt) on_prompt(text);
            t.keys(text == escape_at ? "<Esc>" : "<Enter>");
        } else if (text.ends_with("(Y or N)")) {
            questions.push_back(text);
            if (yes_no.empty()) {
                ADD_FAILURE() << "no answer for " << text;
                // ESC gets the installation out of the question, so a missing answer fails the
                // test without leaving it waiting.
                t.keys("<Esc>");
                return;
            }
            t.keys(yes_no.substr(0, 1));
            yes_no.erase(0, 1);
        } else if (!text.empty()) {
            // Any other text on the row is a message. Only trailing blanks were cut, so with this
            // attribute the first column is dropped too, to leave the bare text.
            messages.push_back(t.attr(23, 1) == 0x70 ? text.substr(1) : text);
            t.keys(" ");
        } else {
            ADD_FAILURE() << "nothing to answer:\n" << t.screen();
            t.keys("<Esc>");
        }
    }

    // The order of these members counts: ctx is built from tm, balance from both, and answers is a
    // view of storage. They are destroyed in reverse.
    TestMachine tm;
    InstallerContext ctx;
    ContextBalance balance{tm, ctx};
    std::array<machine::FarPtr, install::answer_count> storage{};
    LineArray answers{storage};
    std::vector<std::string> prompts, questions, messages;
    // Used up from the front, one character for each question; letters left over at the end are
    // not reported.
    std::string yes_no;      // the answers to the Y/N questions, in turn
    std::string escape_at;   // the prompt answered with ESC
    std::function<void(const std::string&)> on_prompt;
};

}  // namespace vrx::test
