// Our overlay files as the shell meets them: linked from their sources,
// loaded by the loader and run through the processor.
#include <cstdio>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "lib/core/message_table.h"
#include "lib/screen/screen.h"
#include "lib/core/shared_data.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"
#include "lib/overlays/overlay_loader.h"
#include "lib/overlays/overlay_test_support.h"
#include "lib/overlays/program_names.h"

namespace vrx::test {
namespace {

using machine::FarPtr;

class OverlayFilesTest : public OverlayTest {
protected:
    OverlayFilesTest() {
        register_overlay_routines(ctx);
        for (const overlay::OverlaySource& s : overlay::describe_overlays(VRX_OVERLAY_TEXT_DIR)) {
            EXPECT_EQ(s.error, "");
            write_overlay(s.file_name, s.description);
            sources.push_back(s);
        }
    }
    const overlay::OverlaySource& source(std::string_view name) const {
        for (const overlay::OverlaySource& s : sources)
            if (s.file_name == name) return s;
        ADD_FAILURE() << "no overlay " << name;
        return sources.front();
    }
    // The routine's result, or -1 when the call failed.
    int run_entry(const std::string& file, uint16_t number) {
        FarPtr entry = load_overlay_entry(ctx, file, number);
        if (entry.is_null()) return -1;
        machine::CallResult r = tm->processor.call(entry);
        EXPECT_TRUE(r.ok) << r.error;
        return r.ok ? int16_t(r.value.ax) : -1;
    }
    std::vector<overlay::OverlaySource> sources;
};

TEST_F(OverlayFilesTest, Entry501PointsTheProgramNamesAtTheSlotsAndWritesNothingElse) {
    machine::Memory& m = tm->memory;
    m.write_far(shared::at(shared::screen_op_table + 36), FarPtr{0x1111, 0x2222});
    m.write8(shared::at(shared::find_record + 42), 0x5A);
    for (int n = 1; n <= 9; ++n) m.write_string(shared::at(shared::program_name_slot(n)), std::string("P") + std::to_string(n));
    m.write_string(shared::at(shared::program_name_slot(7)), "Layout");
    ASSERT_FALSE(load_overlay_entry(ctx, "ovsystem", 501).is_null());
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(m.read_far(shared::at(uint16_t(shared::program_names + 4 * (n - 1)))),
                  shared::at(shared::program_name_slot(n)));
    EXPECT_EQ(program_names(ctx), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "Layout", "P8", "P9"}));
    EXPECT_EQ(program_overlay_file(ctx, 7), "ovLayout");
    EXPECT_EQ(m.read_far(shared::at(shared::screen_op_table + 36)), (FarPtr{0x1111, 0x2222}));
    EXPECT_EQ(m.read8(shared::at(shared::find_record + 42)), 0x5A);
}

TEST_F(OverlayFilesTest, SystemPartsSayWhatTheyAreAndPutTheScreenBack) {
    const char* titles[] = {"Communications"};
    for (uint16_t part = 1; part <= 1; ++part) {
        SCOPED_TRACE(part);
        put_text(ctx, "before", 10, 20, 7);
        bool shown = false;
        tm.on_wait([&](TestMachine& t) {
            shown = row_contains(t, 9, titles[part - 1]) && row_contains(t, 14, "Press any key");
            t.keys("x");
        });
        run_entry("ovsystem", part);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(row_contains(tm, 10, "before"));
        EXPECT_FALSE(row_contains(tm, 9, titles[part - 1]));
    }
}

TEST_F(OverlayFilesTest, OutputIsAMenuOfItsOwnUntilEsc) {
    bool shown = false;
    tm.on_wait([&](TestMachine& t) {
        shown = row_contains(t, 24, "Output:  Screen  Printer  File");
        t.keys("<Esc>");
    });
    run_entry("ovsystem", 2);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(row_contains(tm, 24, "Output:"));
}

TEST_F(OverlayFilesTest, ProjectsIsAMenuOfItsOwnUntilEsc) {
    bool shown = false;
    tm.on_wait([&](TestMachine& t) {
        shown = row_contains(t, 24, "Projects:  Activate  Create  Deactivate  Edit  Verify");
        t.keys("<Esc>");
    });
    run_entry("ovsystem", 3);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(row_contains(tm, 24, "Projects:"));
}

TEST_F(OverlayFilesTest, ProgramReachesEveryReturnValueByHand) {
    // The names as a full installation's configuration step leaves them.
    const std::vector<std::string>& names = overlay::default_program_names();
    for (int n = 1; n <= 9; ++n)
        tm->memory.write_string(shared::at(shared::program_name_slot(n)), names[size_t(n - 1)]);
    ASSERT_FALSE(load_overlay_entry(ctx, "ovsystem", 501).is_null());
    struct Case { const char* file; const char* keys; int result; };
    const Case cases[] = {
        {"ovart", "m", 0},
        {"ovart", "<Esc>", 0},
        {"ovart", "E", 9},
        {"ovlayout", "s<Right><Enter>", 2},    // Select option starts at 1: Words, then Graphs
        {"ovart", "s<Left><Left><Enter>", 8},  // back over the hidden names to System
        {"ovart", "s<Left><Enter>", 9},        // Exit ends the shell
        {"ovart", "s<Esc>m", 0},               // ESC in Select option stays in the program
        // The Graphs menu: Select option is its sixth item, Exit its seventh.
        {"ovgraphs", "<Left><Left><Enter><Right><Enter>", 2},
        {"ovgraphs", "<Left><Left><Enter><Left><Left><Enter>", 8},
        {"ovgraphs", "<Left><Enter>", 9},
        {"ovgraphs", "<Esc>", 0},
        // The Words menu: Select option is its sixth item, Exit its seventh.
        {"ovwords", "<Left><Left><Enter><Right><Enter>", 2},
        {"ovwords", "<Left><Left><Enter><Left><Left><Enter>", 8},
        {"ovwords", "<Left><Enter>", 9},
        {"ovwords", "<Esc>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.keys);
        ctx.overlay.option_choice = 1;
        ctx.overlay.current_overlay_file = c.file;
        std::string keys = c.keys;
        tm.on_wait([&](TestMachine& t) {
            ASSERT_FALSE(keys.empty()) << t.screen();
            t.keys(keys);
            keys.clear();
        });
        EXPECT_EQ(run_entry(c.file, 1), c.result);
    }
}

TEST_F(OverlayFilesTest, ProgramScreenNamesTheProgramAndItsFile) {
    ctx.overlay.current_overlay_file = "ovart";
    bool named = false;
    tm.on_wait([&](TestMachine& t) {
        named = row_contains(t, 8, "Art program") && row_contains(t, 10, "ovart");
        t.keys("m");
    });
    EXPECT_EQ(run_entry("ovart", 1), 0);
    EXPECT_TRUE(named);
    EXPECT_EQ(ctx.menu.help_location, 0x3000);
}

// The help locations every prompt and menu of the shell has a page for.
TEST_F(OverlayFilesTest, SystemHelpCoversTheShellsMenusAndPrompts) {
    std::set<uint16_t> have;
    for (const overlay::HelpSection& h : source("ovsystem").description.help) have.insert(h.location);
    std::vector<uint16_t> wanted{0xF000};
    for (uint16_t item = 1; item <= 8; ++item) wanted.push_back(uint16_t(item << 12));
    for (uint16_t item = 1; item <= 5; ++item) wanted.push_back(uint16_t(0x8000 | item << 8));
    for (uint16_t code = 0xFF01; code <= 0xFF0C; ++code) wanted.push_back(code);
    // Every numbered message that has a text of its own (the others read
    // as their number in hexadecimal).
    for (uint16_t n = 1; n < message_table_size; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%x", unsigned(n));
        if (message_text(n) != number) wanted.push_back(uint16_t(0xF000 + n));
    }
    for (uint16_t location : wanted) EXPECT_TRUE(have.count(location)) << std::hex << location;

    std::map<uint16_t, size_t> autohelp;
    for (const overlay::HelpSection& h : source("ovsystem").description.autohelp) autohelp[h.location] = h.lines.size();
    EXPECT_EQ(autohelp[0x0000], 8u);  // Programs: one line per item
    EXPECT_EQ(autohelp[0x8000], 5u);  // System
    EXPECT_EQ(autohelp[0x8500], 3u);  // Utilities
    EXPECT_EQ(autohelp[0x8520], 6u);  // Macros
    EXPECT_EQ(autohelp[0x8530], 6u);  // Palettes
}

// Whatever program runs, the special keys and the file layer's retry
// questions can come up, and, in the shell's programs (not in the
// installer), the messages of macro recording and of the file list: help
// is read from the running program's file.
TEST_F(OverlayFilesTest, EveryFileCarriesThePagesOfWhatAnyProgramCanBringUp) {
    std::vector<uint16_t> everywhere{0xF000};
    for (uint16_t code = 0xFF01; code <= 0xFF0C; ++code) everywhere.push_back(code);
    const std::vector<uint16_t> programs_only{0xF022, 0xF023, 0xF024, 0xF025, 0xF003, 0xF004, 0xF006, 0xF007};
    for (const overlay::OverlaySource& s : sources) {
        std::set<uint16_t> have;
        for (const overlay::HelpSection& h : s.description.help) have.insert(h.location);
        std::vector<uint16_t> wanted = everywhere;
        if (s.file_name != "ovinstal") wanted.insert(wanted.end(), programs_only.begin(), programs_only.end());
        for (uint16_t location : wanted) EXPECT_TRUE(have.count(location)) << s.file_name << " " << std::hex << location;
    }
}

}  // namespace
}  // namespace vrx::test
