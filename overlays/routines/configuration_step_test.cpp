// The configuration step: what it makes of the setup lines and of the
// files beside them, and the messages for what is missing.
#include "overlays/routines/configuration_step.h"

#include "lib/cache/file_cache.h"
#include "lib/dialogs/alloc_or_warn.h"
#include "lib/macros/macro_file_test_support.h"
#include "lib/palette/palette_test_support.h"
#include "lib/core/shared_data.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "lib/utilities/utilities_context.h"
#include "lib/files/file_access.h"
#include "lib/screen/library_test_fixture.h"
#include "lib/overlays/program_names.h"
#include "lib/output/device_driver.h"
#include "overlays/routines/projects_program.h"

namespace vrx {
namespace {

using machine::FarPtr;

// A device list of 120 lines: a heading, then the sections.
std::string device_list(const std::vector<std::string>& body) {
    // The heading and a blank line come first, so a body entry i stands at index i + 2 of the
    // list.
    std::vector<std::string> lines{"Device list", ""};
    lines.insert(lines.end(), body.begin(), body.end());
    std::string s;
    // Indexes past the vector give empty lines, which brings the text to 120 lines however short
    // the body is. The 19 standard entries make 21 lines with the heading, and 99 blank ones
    // follow; a body of more than 118 entries would lose its tail.
    for (size_t i = 0; i < 120; ++i) s += (i < lines.size() ? lines[i] : "") + "\r\n";
    return s;
}

// Position within a section matters to the tests: with the fixture's lines they expect vga.dd,
// from the second DISPLAY entry, and epson.dd, from the sole PRINTER entry. Reordering entries
// here can therefore break expectations further down.
const std::vector<std::string> standard_sections = {
    "DISPLAY", "ega.drv", "vga.1", "herc.1", "PRINTER", "epson.1", "PLOTTER", "hp7475.1", "SPECIAL",
    "INPUT", "mouse.1", "META_IN", "cgmin.1", "cgmin.2", "META_OUT", "cgmout.1", "MODEM", "hayes.1", "END",
};

// A backslash is added once and not doubled. A bare drive and an empty text stay as they are: "a:"
// means the current directory of the drive, while "a:\" would mean its root.
TEST(Directories, KeptWithTheirFinalBackslash) {
    EXPECT_EQ(directory_with_backslash("c:\\data"), "c:\\data\\");
    EXPECT_EQ(directory_with_backslash("c:\\data\\"), "c:\\data\\");
    EXPECT_EQ(directory_with_backslash("a:"), "a:");
    EXPECT_EQ(directory_with_backslash(""), "");
}

// The fixture gives the step a setup that completes without a message; a test then changes a line
// or a file and looks at the state, or at the messages the wait handler has collected.
class ConfigurationStepTest : public test::LibraryTest {
protected:
    // The test of missing files calls this again for each case, so it has to rebuild the whole
    // starting state by itself. It overwrites the pointers in storage, which is why the old lines
    // must be freed before a repeated call.
    void SetUp() override {
        install_critical_error_handler(ctx);
        // Each of the 100 slots gets an empty string of its own, so a line that a test does not
        // set reads as empty and not as a null pointer.
        for (FarPtr& p : storage) p = dup_string(ctx, "");
        set(9, "c:\\charts");
        set(15, "2");
        set(20, "1");
        set(81, "Words");
        set(82, "Graphs");
        set(88, "System");
        tm.write_host_file("C", "devices.$", device_list(standard_sections));
        // Two newline characters stand for each of the 20 font lines the step is expected to hold.
        // The font file case keeps that proportion, with one named font and 19 pairs after it.
        tm.write_host_file("C", "fonts.$", std::string(20 * 2, '\n'));
        // The three values are compared byte for byte later. A zero among them would cut the text
        // short, because a string built from a plain literal ends at the first zero byte.
        tm.write_host_file("C", "lum.ct", "\x01\x02\x03");
        // The content is no driver code. It is enough for the step to find the files and count the
        // display and printer devices as chosen, while the display's slot in the driver table
        // stays null.
        for (const char* driver : {"qta_vdi.dd", "vga.dd", "epson.dd", "cgmin.dd", "cgmout.dd"})
            tm.write_host_file("C", driver, "driver");
        // The step waits for a key after a message, so the handler first records row 23 and then
        // presses Enter to let it go on. A test that expects no message checks that the list
        // stayed empty.
        tm.on_wait([this](test::TestMachine& t) {
            std::string row = t.row_text(23);
            // The index of the last nonblank serves as the length, which is right because the copy
            // starts one character in: for " QTA_VDI not found" the index is 17, and 17 characters
            // from position 1 give "QTA_VDI not found".
            messages.push_back(row.substr(1, row.find_last_not_of(' ')));  // the bar starts with a blank
            t.keys("<Enter>");
        });
    }
    void TearDown() override { lines_free(ctx, lines); }
    void set(size_t i, std::string_view text) { lines_set(ctx, lines, i, text); }

    // This must be declared before lines, which is built from it: members are initialised in the
    // order of their declaration.
    std::array<FarPtr, 100> storage{};
    LineArray lines{storage};
    std::vector<std::string> messages;
};

TEST_F(ConfigurationStepTest, FillsTheShellStateFromTheLines) {
    set(1, "c:\\");
    set(21, "4");
    set(22, "5");
    set(23, "3");
    set(30, "2");
    set(31, "1");
    set(32, "2");
    set(33, "2");
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(ctx.files.data_directory, "c:\\charts\\");
    EXPECT_EQ(ctx.files.system_directory, "c:\\");
    EXPECT_EQ(program_names(ctx), (std::vector<std::string>{"Words", "Graphs", "", "", "", "", "", "System", "Exit"}));
    // In the shell's name slots, where entry 501 points too when it is reloaded.
    EXPECT_EQ(tm->memory.read_far(shared::at(shared::program_names)), shared::at(shared::program_name_slot(1)));
    const OutputState& s = ctx.output;
    EXPECT_EQ(s.printer_channel, 0x0200);  // COM1
    EXPECT_EQ(s.serial_settings, (SerialSettings{4, 2, 8, 1}));
    EXPECT_EQ(ctx.file_list.show_lists_at_prompts, 1);
    // This switch works the other way round from its neighbours: it is 1 when the lines are empty
    // and falls to 0 here.
    EXPECT_EQ(ctx.file_list.directory_key_allowed, 0);
    EXPECT_EQ(ctx.help.autohelp_enabled, 1);
    EXPECT_EQ(ctx.overlay.keep_menus_resident, 1);
    EXPECT_EQ(s.devices[0].driver_file, "vga.dd");
    EXPECT_TRUE(s.devices[0].loaded);
    EXPECT_EQ(s.devices[1].driver_file, "epson.dd");
    EXPECT_EQ(s.devices[2].number, 0);  // no plotter chosen
    EXPECT_EQ(s.device_list.size(), 120u);
    EXPECT_EQ(s.font_list.size(), 20u);
    EXPECT_EQ(s.colour_table, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ConfigurationStepTest, KeepsTheColourTableInTheFileCacheAndReadsItAfreshEachTime) {
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    const int entry = cache_find(ctx, "lum.ct");
    // The result is used as an index next, so a negative one, for a file not in the cache, has to
    // end the test here.
    ASSERT_GE(entry, 0);
    const FileCacheEntry& cached = ctx.file_cache.entries[size_t(entry)];
    EXPECT_EQ(uint16_t(cached.size), 3);
    // Offset 2 is the third byte of the file, so this checks that the contents, and not just the
    // size, are in the machine's memory.
    EXPECT_EQ(tm->memory.read8(cached.data().plus(2)), 3);

    tm.write_host_file("C", "lum.ct", "\x07\x08");
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(ctx.output.colour_table, (std::vector<uint8_t>{7, 8}));
    // A count of 1 after the second run shows that the new contents replaced the old entry instead
    // of being added beside it.
    EXPECT_EQ(ctx.file_cache.count, 1);
}

TEST_F(ConfigurationStepTest, DefaultsForTheLinesTheInstallerLeavesEmpty) {
    ctx.overlay.keep_menus_resident = 1;  // a Setup save can switch it off again
    ctx.help.autohelp_enabled = 1;
    // Both flags were set to 1 beforehand, so the zeros below are the step's own work and not
    // values left from the start.
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(ctx.overlay.keep_menus_resident, 0);
    EXPECT_EQ(ctx.help.autohelp_enabled, 0);
    const OutputState& s = ctx.output;
    EXPECT_EQ(s.printer_channel, 0x0100);
    EXPECT_EQ(s.serial_settings, (SerialSettings{7, 0, 8, 1}));
    EXPECT_EQ(ctx.file_list.show_lists_at_prompts, 0);
    EXPECT_EQ(ctx.file_list.directory_key_allowed, 1);
    EXPECT_EQ(ctx.files.system_directory, "");
}

// The metafile drivers are the machine's own: each goes into the slot of
// its class, where a program's packets reach it through the library; the
// stand-ins of the diskettes stay out, and without the VDI none is loaded.
TEST_F(ConfigurationStepTest, TheMachinesOwnDriversGoIntoTheSlotsOfTheirClasses) {
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    // A reference, not a copy: the loop at the end must see the table as the second run of the
    // step leaves it.
    const auto& slots = ctx.output.device_driver_table;
    EXPECT_TRUE(slots[0].is_null());   // vga.dd, a stand-in
    EXPECT_FALSE(slots[5].is_null());  // META_IN, cgmin.dd
    ASSERT_FALSE(slots[6].is_null());  // META_OUT, cgmout.dd
    FarPtr file = dup_string(ctx, "C:\\PIE.CGM");
    // The format names the arguments one for one: the command word, four numbers and the far
    // pointer to the file name. That string is freed after the device is closed.
    EXPECT_EQ(send_device_command(ctx, 6, 0, "%h%d%d%d%d%s", device_args(0x0F01, 0, 0, 8000, 6000, file)), 0);
    EXPECT_EQ(send_device_command(ctx, 6, 0, "%h%d%d%d", device_args(0x0204, 4000, 3000, 500)), 0);
    EXPECT_EQ(close_device(ctx, 6), 0);
    ctx.machine.heap.free(file);
    std::optional<std::string> pie = tm.read_host_file("C", "pie.cgm");
    ASSERT_TRUE(pie);
    // The length 2 must be given, as the first byte is zero and would otherwise end the string.
    // The word 0x0024 splits into class 0, element 1 and a length of 4: one count byte and the
    // three letters of PIE.
    EXPECT_EQ(pie->substr(0, 2), std::string("\x00\x24", 2));  // BEGIN METAFILE "PIE"
    // A packet it does not know: nothing taken, and the status record says why.
    EXPECT_EQ(send_device_command(ctx, 6, 0, "%h", device_args(0x0999)), device_took_nothing);
    EXPECT_EQ(ctx.output.device_status_table[6].command, 0x0999);
    EXPECT_EQ(ctx.output.device_status_table[6].status, 1);  // an unknown command word

    // With the base driver gone the step still returns 0, but it must also empty the slots that
    // the first run filled.
    std::remove((tm.host_path("C") + "/qta_vdi.dd").c_str());
    messages.clear();
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    for (FarPtr slot : slots) EXPECT_TRUE(slot.is_null());
}

// An image the system made through META_OUT is one that Projects, Verify
// finds beside the project.
TEST_F(ConfigurationStepTest, VerifyFindsTheImagesMetaOutWrote) {
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    ASSERT_FALSE(ctx.output.device_driver_table[6].is_null());
    std::string project;
    std::vector<std::string> project_lines{"plan.pro", "Plan", "2", "pie", "Made by the system", "gone", "Never made"};
    // Seven lines carry text: the file name, the title, the count of images and two pairs of name
    // and description. The remaining 276 are empty and bring the file to 283 lines.
    project_lines.resize(283);
    for (const std::string& line : project_lines) project += line + "\r\n";
    tm.write_host_file("C", "charts/plan.pro", project);
    FarPtr file = dup_string(ctx, "C:\\CHARTS\\PIE.CGM");
    EXPECT_EQ(send_device_command(ctx, 6, 0, "%h%d%d%d%d%s", device_args(0x0F01, 0, 0, 8000, 6000, file)), 0);
    EXPECT_EQ(send_device_command(ctx, 6, 0, "%h%d%d%d", device_args(0x0204, 4000, 3000, 500)), 0);
    EXPECT_EQ(close_device(ctx, 6), 0);
    ctx.machine.heap.free(file);
    ASSERT_EQ(activate_project(ctx, "plan"), 1);
    // The Projects menu comes up twice: the first time the answer is v, the second time Esc.
    // Without the flag Verify would be chosen again and again and the program would not return.
    bool verified = false;
    messages.clear();
    tm.on_wait([&](test::TestMachine& t) {
        const std::string message = t.row_text(23);
        // Unlike the fixture's handler this one keeps the leading blank, which is why the first
        // expected text below starts with one. A blank row gives an empty string, as npos + 1 is
        // 0.
        messages.push_back(message.substr(0, message.find_last_not_of(' ') + 1));
        if (t.row_text(24).starts_with("Projects:")) {
            t.keys(verified ? "<Esc>" : "v");
            verified = true;
        } else {
            t.keys(" ");
        }
    });
    projects_program(ctx);
    EXPECT_NE(std::find(messages.begin(), messages.end(), " File gone.cgm not found"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "1 images found, 1 missing - press any key"), messages.end())
        << ::testing::PrintToString(messages);
}

TEST_F(ConfigurationStepTest, MissingFilesAreToldByNumber) {
    struct Case { const char* what; std::function<void()> change; std::vector<std::string> expected; };
    const std::string host = tm.host_path("C");
    const Case cases[] = {
        {"display driver", [&] { std::remove((host + "/vga.dd").c_str()); }, {"Display driver not found"}},
        {"base driver", [&] { std::remove((host + "/qta_vdi.dd").c_str()); }, {"QTA_VDI not found"}},
        {"device list", [&] { std::remove((host + "/devices.$").c_str()); }, {"Device list file not found"}},
        {"font list", [&] { std::remove((host + "/fonts.$").c_str()); }, {"Unable to prepare system font list"}},
        {"colour table", [&] { std::remove((host + "/lum.ct").c_str()); }, {"Unable to prepare system color table"}},
        {"font file", [&] { tm.write_host_file("C", "fonts.$", "roman.fnt\r\n" + std::string(19 * 2, '\n')); },
         {"Font file not found"}},
        {"palette and macros", [&] { set(93, "bright"); set(94, "keys"); },
         {"Default palette file not found", "Default macro file not found"}},
    };
    // The order counts: the old strings are freed before SetUp replaces their pointers, and the
    // case makes its change last so that SetUp does not undo it.
    for (const Case& c : cases) {
        lines_free(ctx, lines);
        SetUp();  // every file back in place, the lines as at the start
        messages.clear();
        c.change();
        // A missing file is reported but does not stop the step, hence 0 in every case. The whole
        // list is compared, so an extra message fails too, and the palette's must come before the
        // macro file's.
        EXPECT_EQ(configuration_step(ctx, lines), 0) << c.what;
        EXPECT_EQ(messages, c.expected) << c.what;
    }
}

TEST_F(ConfigurationStepTest, DefaultMacroFileIsActivated) {
    // A macro file of one macro: F2 types "hi".
    std::string file = test::words({0x1111}) + test::record(0x3C00, {'h', 'i'}) + test::words({0});
    tm.write_host_file("C", "charts/keys.mac", file);
    set(94, "keys");
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(ctx.keys.active_macro_file, "keys");
    EXPECT_EQ(ctx.keys.macro_table[0].key, 0x3C00);
}

TEST_F(ConfigurationStepTest, DefaultPaletteIsActivated) {
    tm.write_host_file("C", "charts/bright.pal", test::palette_text("bright.pal", {{"7", "red"}, {"abc", ""}}));
    set(93, "bright");
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(ctx.palette.active_palette_file, "bright");
    EXPECT_EQ(ctx.palette.active_palette[0], 7);
    // The second entry is the text "abc", which is no number and counts as 0.
    EXPECT_EQ(ctx.palette.active_palette[1], 0);
}

TEST_F(ConfigurationStepTest, ADefaultPaletteOfTheWrongSizeIsNotActivated) {
    // The last argument, 33, departs from the helper's default and gives the file a size the step
    // refuses.
    tm.write_host_file("C", "charts/bright.pal", test::palette_text("bright.pal", {{"7", ""}}, 33));
    set(93, "bright");
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Incorrect file size", "Default palette file not found"}));
    EXPECT_EQ(ctx.palette.active_palette_file, "");
    // The file's first entry is 7, so the 12 shows that nothing of it reached the active palette.
    EXPECT_EQ(ctx.palette.active_palette[0], 12);
}

TEST_F(ConfigurationStepTest, RunningAgainGivesBackTheNamesItPlacedBefore) {
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    // Measured after the first run, which has its own blocks to place. The second run must free as
    // much as it allocates, or the figures differ.
    uint32_t in_use = tm->heap.bytes_in_use();
    ASSERT_EQ(configuration_step(ctx, lines), 0);
    EXPECT_EQ(tm->heap.bytes_in_use(), in_use);
}

}  // namespace
}  // namespace vrx
