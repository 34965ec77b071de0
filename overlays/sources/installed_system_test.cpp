// The installed system as a user meets it: the System menu's parts after
// the form pages have been up, what the Setup choice changes at once, and
// Words' Exit as its help page tells it.
#include <gtest/gtest.h>

#include "lib/palette/palette_test_support.h"
#include "lib/core/setup_lines.h"
#include "overlays/sources/installed_system_test_fixture.h"

namespace vrx::test {
namespace {

// Communications, Output and Projects each show their screen again after
// the setup pages or the palette pages have been loaded over them.
TEST_F(InstalledSystemTest, SystemPartsShowAfterTheFormPages) {
    // How each part is left, and what its screen shows the second time.
    struct Part { const char* key; const char* title; const char* leave; const char* shows; };
    struct Pages { const char* name; std::vector<std::string> there_and_back; };
    const Pages pages[] = {
        {"setup", {"s", "<Esc>"}},
        {"palette", {"u", "p", "c", "warm<Enter>", "n", "<Esc>", "<Esc>", "<Esc>"}},
    };
    const char* const press_a_key = "Press any key to return to the System menu";
    const Part parts[] = {
        {"c", "Communications", "x", press_a_key},
        {"o", "Output", "<Esc>", "Output:  Screen  Printer  File"},
        {"p", "Projects", "<Esc>", "Activate  Create  Deactivate  Edit  Verify"},
    };
    for (const Part& part : parts) {
        for (const Pages& p : pages) {
            SCOPED_TRACE(testing::Message() << part.title << " after the " << p.name << " pages");
            screens.clear();
            std::vector<std::string> keys{"<Enter>", part.key, part.leave};
            keys.insert(keys.end(), p.there_and_back.begin(), p.there_and_back.end());
            const size_t again = keys.size() + 1;  // the wait on the part's screen the second time
            for (const char* k : {part.key, part.leave, "<Esc>", "<Esc>", "y"}) keys.push_back(k);
            run(keys);
            ASSERT_GT(screens.size(), again);
            EXPECT_NE(screens[2].find(part.title), std::string::npos) << screens[2];
            EXPECT_NE(screens[again].find(part.shows), std::string::npos) << screens[again];
            EXPECT_NE(screens[again].find(part.title), std::string::npos) << screens[again];
        }
    }
}

// Words, Exit: its help page says what the choice does, and the choice
// does it: the system ends at once, without the question that ESC on the
// Programs menu asks.
TEST_F(InstalledSystemTest, WordsExitEndsTheSystemAsItsHelpPageSays) {
    run({"w", "<Left><F1>", "<Esc>", "<Enter>"});
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_NE(screens[1].find("Words:  Create  Edit  Show  Print  Image  Select option  Exit"), std::string::npos)
        << screens[1];
    EXPECT_NE(screens[2].find("Ends the system at once, without the question \"Do you wish to quit?\""),
              std::string::npos)
        << screens[2];
    for (const std::string& row : message_rows) EXPECT_EQ(row.find("Do you wish to quit?"), std::string::npos);
}

// The configuration step run by a Setup save shows its result on the
// status line at once: here the default palette, missing at start-up and
// there by the time of the save.
TEST_F(InstalledSystemTest, SetupSaveShowsTheNewStateOnTheStatusLine) {
    set_setup_line(setup_line::default_palette, "warm");
    on_each_wait = [this](TestMachine&) {
        if (screens.size() == 2) tm.write_host_file("C", "data/warm.pal", palette_text("warm.pal", {{"7", ""}}));
        return false;
    };
    run({"x", "<Enter>", "s", "<F10>", "<Esc>", "<Esc>", "y"});
    ASSERT_GE(screens.size(), 5u);
    EXPECT_NE(message_rows[0].find("Default palette file not found"), std::string::npos) << message_rows[0];
    EXPECT_NE(screens[1].find("Palette: (none)"), std::string::npos) << screens[1];
    EXPECT_NE(screens[4].find("System:  Communications"), std::string::npos) << screens[4];
    EXPECT_NE(screens[4].find("Palette: warm "), std::string::npos) << screens[4];
    EXPECT_EQ(ctx.palette.active_palette[0], 7);
}

// Line 33 of the setup keeps the menus resident: they are preloaded
// before the first Programs menu, and the setup pages come from there.
TEST_F(InstalledSystemTest, ASetupLineKeepsTheMenusResident) {
    for (const char* line : {"", "2"}) {
        SCOPED_TRACE(line);
        set_setup_line(setup_line::menus_resident, line);
        std::vector<uint16_t> resident;
        on_each_wait = [&](TestMachine&) {
            if (screens.size() == 1)
                for (const ResidentMenu& r : ctx.overlay.resident_menu_table)
                    if (r.number != 0) resident.push_back(r.number);
            return false;
        };
        screens.clear();
        run({"<Enter>", "s", "<Esc>", "<Esc>", "<Esc>", "y"});
        const bool kept = line[0] == '2';
        EXPECT_EQ(ctx.overlay.keep_menus_resident, kept ? 1 : 0);
        // The entries of the resident list that the system overlay file holds.
        EXPECT_EQ(resident, (kept ? std::vector<uint16_t>{501, 502, 503, 504, 511} : std::vector<uint16_t>{}));
        ASSERT_GE(screens.size(), 3u);
        EXPECT_NE(screens[2].find("Setup page 1 of 4"), std::string::npos) << screens[2];
    }
}

}  // namespace
}  // namespace vrx::test
