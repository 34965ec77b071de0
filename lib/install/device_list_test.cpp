// The device list: entries by number, defaults, the last entry of the
// image file sections, and the lists that are refused.
#include "lib/install/device_list.h"

#include <gtest/gtest.h>

#include "lib/files/dialogue_test_fixture.h"
#include "tests/harness/test_case.h"

namespace vrx {
namespace {

// The heading, the sections, then empty lines up to `count`.
std::vector<std::string> list_lines(std::vector<std::string> sections, size_t count = device_list_lines) {
    // Two heading lines put the first section at index 2, where device_list_from starts to look.
    std::vector<std::string> lines{"Devices of the system", ""};
    lines.insert(lines.end(), sections.begin(), sections.end());
    // Pads with empty lines, 98 of them for the 20 section lines and a count of 120. A smaller
    // count makes a file of the wrong length.
    lines.resize(count);
    return lines;
}

std::string as_file(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The tests lean on this layout: SPECIAL has no entries, META_IN has two, and the DISPLAY after
// END must be ignored. The tests below change lines by index, with PRINTER at 4 and PLOTTER at 6.
const std::vector<std::string> sections = {
    "DISPLAY", "ega.drv", "vga.1",    "herc.1",   "PRINTER", "epson.1", "PLOTTER", "hp7475.1", "SPECIAL", "INPUT",
    "mouse.1", "META_IN", "picin.1",  "cgmin.2",  "META_OUT", "cgmout.1", "MODEM", "hayes.1", "END", "DISPLAY",
};

TEST(DeviceList, DriversForTheChosenNumbers) {
    std::optional<DeviceList> list = device_list_from(list_lines(sections));
    ASSERT_TRUE(list);
    // (device class, chosen number): the driver file.
    const test::TestCase<std::tuple<size_t, int>, const char*> cases[] = {
        {{DEV_DISPLAY, 1}, "ega.dd"},     // an entry ega.drv
        {{DEV_DISPLAY, 2}, "vga.dd"},     // the second line after DISPLAY
        {{DEV_DISPLAY, 4}, "display.dd"},  // past the three entries: the default, not the next section
        {{DEV_DISPLAY, 99}, "display.dd"},
        {{DEV_PRINTER, 2}, "printer.dd"},
        {{DEV_SPECIAL, 1}, "special.dd"},  // a section without entries
        {{DEV_INPUT, 1}, "mouse.dd"},
        {{DEV_META_IN, 1}, "cgmin.dd"},   // the second of two entries, whatever the number
        {{DEV_META_IN, 99}, "cgmin.dd"},
        {{DEV_META_OUT, 99}, "cgmout.dd"},
        {{DEV_MODEM, 1}, "hayes.dd"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(test::gives(c, list->driver_for(std::get<0>(c.input), std::get<1>(c.input))));
    // entries() gives the lines as the file has them; the change to "dd" comes only in driver_for.
    EXPECT_EQ(list->entries(DEV_DISPLAY), (std::vector<std::string>{"ega.drv", "vga.1", "herc.1"}));
    EXPECT_EQ(driver_file_name("noext"), "noext");
    EXPECT_EQ(driver_file_name("a.b.c"), "a.dd");
}

TEST(DeviceList, EntriesAreCutToTwelveCharacters) {
    std::vector<std::string> s = sections;
    // The dot is at index 13, past the cut, so driver_file_name finds none and adds no "dd".
    s[1] = "averylongname.drv";
    std::optional<DeviceList> list = device_list_from(list_lines(s));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->driver_for(DEV_DISPLAY, 1), "averylongnam");  // no dot left in the first 12
}

TEST(DeviceList, SectionsWithoutBoundsAreRefused) {
    struct Case { const char* what; std::vector<std::string> sections; };
    // Drops END and the DISPLAY after it, so the search runs out of lines with END still expected.
    std::vector<std::string> no_end(sections.begin(), sections.end() - 2);
    std::vector<std::string> swapped = sections;
    // Only the keywords change places. The search passes over PLOTTER while it expects PRINTER,
    // then finds no PLOTTER after it.
    std::swap(swapped[4], swapped[6]);  // PLOTTER before PRINTER
    std::vector<std::string> twice = sections;
    // The first pass still finds all nine keywords in order here, so this case is refused only by
    // the second pass, which meets an INPUT that bounds no section.
    twice[2] = "INPUT";  // a keyword inside DISPLAY, before its turn
    std::vector<std::string> lower = sections;
    // Keywords match by exact case. The search takes the DISPLAY after END as the first keyword
    // instead and finds no PRINTER behind it.
    lower[0] = "display";
    const Case cases[] = {{"no END", no_end}, {"out of order", swapped}, {"a keyword twice", twice},
                          {"keyword in lower case", lower}};
    for (const Case& c : cases) EXPECT_FALSE(device_list_from(list_lines(c.sections))) << c.what;
}

class DeviceListFile : public test::DialogueTest {};

TEST_F(DeviceListFile, ChoosesTheEightDrivers) {
    tm.write_host_file("C", "devices.$", as_file(list_lines(sections)));
    // In class order: entry 2 of DISPLAY, entry 1 of PRINTER, then 99 for the defaults. INPUT
    // gives "input.dd" although its section lists a mouse, and the zeros for the META classes are
    // ignored.
    std::array<int16_t, device_class_count> numbers{2, 1, 99, 99, 99, 0, 0, 99};
    std::array<std::string, device_class_count> names;
    ASSERT_EQ(choose_drivers(ctx, numbers, names), 0);
    EXPECT_EQ(names, (std::array<std::string, device_class_count>{"vga.dd", "epson.dd", "plotter.dd", "special.dd",
                                                                  "input.dd", "cgmin.dd", "cgmout.dd", "modem.dd"}));
    // A list that is read and accepted shows the user nothing.
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeviceListFile, RefusedListsAreTold) {
    struct Case { const char* what; std::optional<std::string> file; const char* message; };
    std::vector<std::string> swapped = sections;
    std::swap(swapped[4], swapped[6]);
    // Each case fails at a different step: the check that the file exists, the read's check of its
    // length, and the search for the sections. The 119 lines hold every section in order, so only
    // their number is wrong.
    const Case cases[] = {
        {"missing", std::nullopt, "Device list file not found"},
        {"119 lines", as_file(list_lines(sections, 119)), "Incorrect file size"},
        {"keywords out of order", as_file(list_lines(swapped)), "Device list sections missing or out of order"},
        {"no END", as_file(list_lines(std::vector<std::string>(sections.begin(), sections.end() - 2))),
         "Device list sections missing or out of order"},
    };
    for (const Case& c : cases) {
        // Removes the file of the case before, so that "missing" holds wherever it stands in the
        // table. The result is not checked, as there may be no file yet.
        std::remove(tm.host_path("C", "devices.$").c_str());
        if (c.file) tm.write_host_file("C", "devices.$", *c.file);
        // Messages gather across calls, so they are cleared for the comparison below to see this
        // case alone.
        messages.clear();
        // Number 1 is an ordinary choice in each class; the -1 comes from the list and not from
        // the numbers.
        std::array<int16_t, device_class_count> numbers{1, 1, 1, 1, 1, 1, 1, 1};
        std::array<std::string, device_class_count> names;
        EXPECT_EQ(choose_drivers(ctx, numbers, names), -1) << c.what;
        // Comparing the whole vector also checks that the user is told once: after a failed read,
        // read_device_list must not add a message of its own.
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.what;
    }
}

}  // namespace
}  // namespace vrx
