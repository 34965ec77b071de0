// The installer from its start: the title box, the refusal away from the
// installation diskette, the pages of ovinstal by keys, and the
// installation they lead to.
#include "installer/installer_test_fixture.h"

#include <filesystem>

#include "lib/linker/overlay_description.h"

namespace vrx {
namespace {

class RunInstallerTest : public test::InstallerTest {
protected:
    RunInstallerTest() {
        // The program allocates its own.
        tm->heap.free(ctx.help.help_screen_buffer);
        tm->heap.free(ctx.screen.work_screen_buffer);
        ctx.help.help_screen_buffer = {};
        ctx.screen.work_screen_buffer = {};
    }

    // ovinstal as the build links it, on the installation diskette in A:,
    // the drive the installer is started from.
    void log_on_installation_diskette() {
        overlay::OverlaySource source = overlay::describe_ovinstal(VRX_OVERLAY_TEXT_DIR);
        ASSERT_EQ(source.error, "");
        overlay::LinkResult linked = overlay::link_overlay(source.description);
        ASSERT_TRUE(linked.ok()) << linked.error;
        tm.write_host_file("A", "ovinstal", std::string(linked.bytes.begin(), linked.bytes.end()));
        tm->dos.select_drive(0);
    }

    struct Step {
        std::string title;  // on row 2
        std::string keys;
        std::function<void(test::TestMachine&)> check = {};
    };
    // The pages, each checked by its title and left with keys; the
    // prompts, questions and error messages answered as the fixture answers
    // them. The installer's exit status.
    int run_pages(std::vector<Step> steps) {
        tm.on_wait([this, steps, next = size_t(0)](test::TestMachine& t) mutable {
            const std::string row = t.row_text(23);
            if (row.find("press ENTER") != std::string::npos || row.find("(Y or N)") != std::string::npos ||
                row.starts_with("Press ENTER") || t.attr(23, 1) == 0x70) {
                answer(t);
            } else if (row.starts_with("Press any key to begin")) {
                EXPECT_NE(t.row_text(8).find("VORALIN GRAPHICS SYSTEM"), std::string::npos);
                t.keys(" ");
            } else if (next < steps.size()) {
                const Step& step = steps[next++];
                EXPECT_NE(t.row_text(2).find(step.title), std::string::npos) << t.screen();
                if (step.check) step.check(t);
                t.keys(step.keys);
            } else {
                ADD_FAILURE() << "no more keys:\n" << t.screen();
                t.keys("<Esc>");
            }
        });
        return run_installer(ctx);
    }
};

TEST_F(RunInstallerTest, AwayFromTheInstallationDisketteItSaysSo) {
    std::vector<std::string> rows;
    tm.on_wait([&](test::TestMachine& t) {
        rows = {t.row_text(6), t.row_text(8), t.row_text(10), t.row_text(23)};
        t.keys(" ");
    });
    EXPECT_EQ(run_installer(ctx), installer_not_finished);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].starts_with("╔═")) << rows[0];
    EXPECT_TRUE(rows[0].ends_with("═╗")) << rows[0];
    EXPECT_EQ(rows[1].substr(0, 51 + 2), "\xe2\x95\x91" + std::string(5, ' ') + std::string(22, ' ') + "VORALIN GRAPHICS SYSTEM");
    EXPECT_NE(rows[2].find("Installation utility"), std::string::npos);
    EXPECT_TRUE(rows[3].starts_with("Must be logged on drive with installation diskette")) << rows[3];
    EXPECT_EQ(files_on("C"), std::set<std::string>{});
}

TEST_F(RunInstallerTest, EscAtTheFirstKeyEndsWithNothingInstalled) {
    log_on_installation_diskette();
    tm.on_wait([](test::TestMachine& t) {
        EXPECT_TRUE(t.row_text(23).starts_with("Press any key to begin"));
        t.keys("<Esc>");
    });
    EXPECT_EQ(run_installer(ctx), installer_not_finished);
    EXPECT_EQ(files_on("C"), std::set<std::string>{});
    EXPECT_EQ(tm.row_text(8).find_first_not_of(' '), std::string::npos);  // the screen is cleared at the end
}

TEST_F(RunInstallerTest, F10OnTheFirstPageInstallsWhatThePagesShow) {
    log_on_installation_diskette();
    EXPECT_EQ(run_pages({{"What to install", "<F10>"}}), installer_finished);
    // Source A: (the drive it was started from), target C:, every program,
    // the first display, no other device.
    const std::set<std::string> on_c = files_on("C");
    for (const char* name : {"vrx.exe", "setup.$", "ega.dd", "mouse.dd", "ovart", "ovgraphs", "ovlayout", "ovwords"})
        EXPECT_EQ(on_c.count(name), 1u) << name;
    EXPECT_EQ(on_c.count("epson.dd"), 0u);
    std::vector<std::string> setup = read_lines("C", "setup.$");
    ASSERT_EQ(setup.size(), 100u);
    EXPECT_EQ(setup[15], "1");
    EXPECT_EQ(setup[20], "");
    EXPECT_EQ(setup[50], "1");
    EXPECT_EQ(setup[83], "Art");
}

TEST_F(RunInstallerTest, DriversOnlyGoesFromTheDrivesToTheDevicesByName) {
    log_on_installation_diskette();
    auto shows = [](int row, const char* text) {
        return [row, text](test::TestMachine& t) {
            EXPECT_NE(t.row_text(row).find(text), std::string::npos) << row << ": " << t.row_text(row);
        };
    };
    const int status = run_pages({{"What to install", " <PgDn>", shows(9, "Drivers only")},
               {"Drives", "<PgDn>"},  // straight to the devices: no programs, no data directory
               {"Display and printer", " ", shows(8, "Display:   EGA")},
               {"Display and printer", "<Down>", shows(8, "Display:   VGA")},
               {"Display and printer", "<PgDn>", shows(10, "Printer:   None")},
               {"Plotter and special device", "<PgUp>"},
               {"Display and printer", "<PgUp>"},  // back the way it came
               {"Drives", "<F10>"}});
    EXPECT_EQ(status, installer_finished);
    EXPECT_EQ(files_on("C"), (std::set<std::string>{"qta_vdi.dd", "cgmin.dd", "cgmout.dd", "vga.dd"}));
    EXPECT_EQ(prompts.back(), "Place DRIVERS II diskette in A: - press ENTER");
}

// Only an installation that went to its end gives status 0: one left on
// the pages or at a prompt, or stopped by a failure, gives 1.
TEST_F(RunInstallerTest, TheStatusSaysWhetherTheInstallationFinished) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* escape_at;
        int status;
    };
    const Case cases[] = {
        {"installed", {{"What to install", "<F10>"}}, "", installer_finished},
        {"ESC on the pages", {{"What to install", "<PgDn>"}, {"Drives", "<Esc>"}}, "", installer_not_finished},
        {"ESC at the first prompt", {{"What to install", "<F10>"}}, "Press ENTER to begin", installer_not_finished},
        {"ESC at the DRIVERS I prompt", {{"What to install", "<F10>"}}, "Place DRIVERS I diskette in A: - press ENTER",
         installer_not_finished},
    };
    log_on_installation_diskette();
    for (const Case& c : cases) {
        for (const std::string& name : files_on("C")) std::filesystem::remove(tm.host_path("C", name));
        escape_at = c.escape_at;
        EXPECT_EQ(run_pages(c.steps), c.status) << c.what;
    }
}

// A device list beside ovinstal that cannot be read is told once, before
// the pages, and nothing is asked: no installation can be made from it.
TEST_F(RunInstallerTest, ABadDeviceListIsToldOnceAndThePagesAreNotShown) {
    struct Case {
        const char* what;
        std::string list;
        const char* message;
    };
    std::vector<std::string> no_end = test::fixture_sections();
    no_end.pop_back();
    const Case cases[] = {
        {"119 lines", test::device_list_file(119), "Incorrect file size"},
        {"no END", test::device_list_file(120, no_end), "Device list sections missing or out of order"},
    };
    log_on_installation_diskette();
    for (const Case& c : cases) {
        tm.write_host_file("A", "devices.$", c.list);
        messages.clear();
        EXPECT_EQ(run_pages({{"What to install", "<F10>"}}), installer_not_finished) << c.what;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_TRUE(prompts.empty()) << c.what << ": " << prompts.front();
        EXPECT_EQ(files_on("C"), std::set<std::string>{}) << c.what;
    }
}

// A Ctrl-Break typed on the pages, which never look for one, stops no copy
// of the installation they lead to.
TEST_F(RunInstallerTest, ACtrlBreakOnThePagesStopsNoCopy) {
    log_on_installation_diskette();
    EXPECT_EQ(run_pages({{"What to install", "<Break><F10>"}}), installer_finished);
    EXPECT_TRUE(questions.empty()) << questions.front();
    EXPECT_EQ(tm.read_host_file("C", "vrx.exe"), "vrx.exe from the SYSTEM diskette\r\n");
}

}  // namespace
}  // namespace vrx
