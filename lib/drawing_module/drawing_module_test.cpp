// The drawing module as a program opens it: the build's module beside the
// test program, whose entries draw; a file that is missing or is another
// library refused with the reason.
#include "lib/drawing_module/drawing_module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_about.h"
#include "tests/harness/test_case.h"

namespace vrx::drawing {
namespace {

namespace fs = std::filesystem;

fs::path beside_the_program(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

drivers::Picture red_page() {
    using namespace drivers;
    Picture p;
    p.colours = {{0, 0, 0}, {170, 0, 0}};
    p.elements = {InteriorStyle{Interior::solid}, FillColour{1}, Rectangle{{0, 0}, {8000, 6000}}};
    return p;
}

TEST(DrawingModule, TheBuildsModuleBesideTheProgramIsFoundAndDraws) {
    const DrawingEntries* entries = drawing_entries();
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->interface, drawing_interface);
    EXPECT_EQ(machine::vrx_version(), entries->version);
    EXPECT_EQ(entries, drawing_entries()) << "opened once for the process";
    const ScreenCells cells = entries->picture_cells(red_page());
    EXPECT_EQ(cells[12 * 80 + 40], 0x44DB);  // a whole block in red
    const machine::GraphicsImage image = entries->picture_pixels(red_page(), 64, 48);
    ASSERT_EQ(image.pixels.size(), 64u * 48u);
    EXPECT_EQ(image.colours.at(image.pixels[24 * 64 + 32]), (machine::Rgb{170, 0, 0}));
    const std::string pdf = entries->pdf_document({Page{red_page(), "a red page"}}, true);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

TEST(DrawingModule, WhatIsNoModuleOfThisBuildIsRefusedWithTheReason) {
    const test::TestCase<std::string, std::string> cases[] = {
        {beside_the_program("no-such-module.so").string(), "No such file"},
        {"libm.so.6", "no vrx_drawing_entries"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(open_drawing_module(c.input, problem), nullptr) << c.input;
        EXPECT_TRUE(test::gives(c, problem.find(c.expected) != std::string::npos ? c.expected : problem));
    }
}

}  // namespace
}  // namespace vrx::drawing
