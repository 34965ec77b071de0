// The installer's overlay file as the installer meets it: every answer
// role asked on a page, every page and prompt with its help.
#include <set>

#include <gtest/gtest.h>

#include "installer/install_answers.h"
#include "lib/forms/form_page.h"
#include "lib/overlays/overlay_test_support.h"
#include "lib/overlays/resident_menus.h"
#include "overlays/overlay_routines.h"
#include "overlays/sources/overlay_sources.h"

namespace vrx::test {
namespace {

// Checks the installer's overlay from two sides: its pages, loaded back from the written overlay,
// and the help text in its source description. The constructor builds the description, registers
// the native routines and writes the overlay, so each test starts with a complete one. The first
// test loads pages 1 to 9 and gathers what they ask; the second reads source.description directly.
class OvinstalTest : public OverlayTest {
protected:
    OvinstalTest() : source(overlay::describe_ovinstal(VRX_OVERLAY_TEXT_DIR)) {
        register_overlay_routines(ctx);
        EXPECT_EQ(source.error, "");
        write_overlay("ovinstal", source.description);
    }
    overlay::OverlaySource source;
};

TEST_F(OvinstalTest, ThePagesAskForEveryAnswerOnce) {
    // A multiset keeps repeats, so a role asked on two pages fails the comparison just as a
    // missing one does.
    std::multiset<int16_t> asked;
    for (uint16_t number = 1; number <= 9; ++number) {
        machine::FarPtr at = load_menu_definition(ctx, "ovinstal", number);
        const FormPage* page = tm->memory.ref<FormPage>(at);
        ASSERT_TRUE(page && !at.is_null()) << number;
        // Headings take no answer, so their lines stay out of the count.
        for (int i = 0; i < page->field_count; ++i)
            if (page->field_type[i] != field_type::heading) asked.insert(page->field_line[i]);
    }
    const std::multiset<int16_t> roles{install::kind,         install::words,        install::graphs,
                                       install::layout,       install::source_drive, install::target_drive,
                                       install::target_kind,  install::user_name,    install::data_directory,
                                       install::display,      install::printer,      install::plotter,
                                       install::special,      install::modem,        install::input,
                                       install::art};
    EXPECT_EQ(asked, roles);
}

TEST_F(OvinstalTest, EveryPageAndPromptHasHelp) {
    std::set<uint16_t> have;
    for (const overlay::HelpSection& h : source.description.help) {
        have.insert(h.location);
        for (const std::string& line : h.lines) EXPECT_LE(line.size(), 78u) << std::hex << h.location << ": " << line;
    }
    // Only absence is tested: a section at a location outside this list passes. With the loops
    // below, the list holds 4 + 9 + 12 = 25 locations.
    std::vector<uint16_t> wanted{0xF000, 0xFFFF, 0xF01E, 0xF020};
    for (uint16_t page = 1; page <= 9; ++page) wanted.push_back(page);
    for (uint16_t code = 0xFF01; code <= 0xFF0C; ++code) wanted.push_back(code);
    for (uint16_t location : wanted) EXPECT_TRUE(have.count(location)) << std::hex << location;
}

}  // namespace
}  // namespace vrx::test
