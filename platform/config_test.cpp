// The machine's configuration from environment variables.
#include "platform/config.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vrx::machine {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

// Gives each test a real directory tree, because parse_config checks that the directories it is
// given exist. Settings are passed as explicit pairs, so the environment of the test run has no
// influence.
class ConfigFromVariables : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // The process number keeps test runs going on at the same time out of each other's
        // directories. Creating "dist" creates its parent as well.
        dir = std::filesystem::temp_directory_path() / ("vrx-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir + "/dist");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ConfigFromVariables, DefaultsNeedNothing) {
    ConfigResult r = parse_config(dir, {});
    ASSERT_TRUE(r.config) << r.error;
    ASSERT_EQ(r.config->drives.size(), 1u);
    EXPECT_EQ(r.config->drives[0].letter, 'C');
    EXPECT_EQ(r.config->drives[0].host_root, dir);
    EXPECT_EQ(r.config->frontend, FrontendKind::terminal);
}

TEST_F(ConfigFromVariables, DriveMapNamesEachDrive) {
    // The start directory does not exist, which shows that it is not consulted once the list names
    // C:. The lower-case "c" must come back as 'C'.
    ConfigResult r = parse_config("/nonexistent", {{"VRX_DRIVES", "c=" + dir + ";A=" + dir + "/dist"}});
    ASSERT_TRUE(r.config) << r.error;
    ASSERT_EQ(r.config->drives.size(), 2u);
    EXPECT_EQ(r.config->drives[0].letter, 'C');
    EXPECT_EQ(r.config->drives[1].letter, 'A');
    EXPECT_EQ(r.config->drives[1].host_root, dir + "/dist");
}

TEST_F(ConfigFromVariables, DriveWithDiskettesNamesOneDirectoryEach) {
    std::filesystem::create_directories(dir + "/dist/system");
    std::filesystem::create_directories(dir + "/dist/drivers1");
    // The "./" in the second path must be gone from the stored directory, which is compared as
    // plain text below.
    ConfigResult r = parse_config(dir, {{"VRX_DRIVES", "a=" + dir + "/dist/system|" + dir + "/dist/./drivers1"}});
    ASSERT_TRUE(r.config) << r.error;
    // A: is at index 0 because named drives come first; the default C: follows at index 1.
    const DriveMapping& a = r.config->drives[0];
    EXPECT_EQ(a.letter, 'A');
    EXPECT_EQ(a.host_root, dir + "/dist/system") << "the first diskette is in the drive";
    EXPECT_EQ(a.diskettes, (std::vector<std::string>{dir + "/dist/system", dir + "/dist/drivers1"}));
    EXPECT_TRUE(r.config->drives[1].diskettes.empty()) << "C: is a fixed drive";

    // A trailing '|' and a doubled '|' each produce an empty directory, and the last row names one
    // that does not exist. One bad diskette fails the whole setting, even when the first is good.
    const Vars bad[] = {
        {{"VRX_DRIVES", "A=" + dir + "/dist/system|"}},
        {{"VRX_DRIVES", "A=" + dir + "/dist/system||" + dir}},
        {{"VRX_DRIVES", "A=" + dir + "/dist/system|" + dir + "/none"}},
    };
    for (const Vars& vars : bad) {
        ConfigResult failed = parse_config(dir, vars);
        EXPECT_FALSE(failed.config) << vars[0].second;
        // The prefix includes the drive letter, so the message has to say which drive is at fault.
        EXPECT_TRUE(failed.error.starts_with("VRX_DRIVES: A: ")) << failed.error;
    }
}

TEST_F(ConfigFromVariables, StartDriveIsAMappedDrive) {
    const std::string drives = "A=" + dir + "/dist";
    struct Case { std::string value; char drive; };
    // Lower case and an optional colon are accepted. 'C' works although VRX_DRIVES names only A:,
    // since the default C: is already in the map when the start drive is checked.
    for (const Case& c : {Case{"a", 'A'}, Case{"A:", 'A'}, Case{"c", 'C'}}) {
        ConfigResult r = parse_config(dir, {{"VRX_DRIVES", drives}, {"VRX_START_DRIVE", c.value}});
        ASSERT_TRUE(r.config) << r.error;
        EXPECT_EQ(r.config->current_drive, c.drive) << c.value;
    }
    EXPECT_EQ(parse_config(dir, {}).config->current_drive, 'C');
    // "B" is well formed but not mapped, and the empty value has no letter. "A:\" and "AB" start
    // with a mapped letter and fail only on their form.
    for (const char* bad : {"B", "", "A:\\", "AB"}) {
        ConfigResult r = parse_config(dir, {{"VRX_DRIVES", drives}, {"VRX_START_DRIVE", bad}});
        EXPECT_FALSE(r.config) << bad;
        EXPECT_TRUE(r.error.starts_with("VRX_START_DRIVE: \"")) << r.error;
    }
}

TEST_F(ConfigFromVariables, KeyScriptChoosesTheHeadlessFrontEnd) {
    // The script path is just stored by parse_config, so the file need not exist.
    ConfigResult r = parse_config(dir, {{"VRX_KEYS", "/tmp/keys"}});
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->frontend, FrontendKind::headless);
}

TEST_F(ConfigFromVariables, ScreenFormatIsTextUnlessSvgIsAsked) {
    // Without the variable the format keeps the default from Config.
    EXPECT_EQ(parse_config(dir, {}).config->screen_format, ScreenFormat::text);
    ConfigResult r = parse_config(dir, {{"VRX_SCREEN_FORMAT", "svg"}});
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->screen_format, ScreenFormat::svg);
}

TEST_F(ConfigFromVariables, BadSettingsGiveOneLine) {
    struct Case { Vars vars; std::string error_start; };
    // Each expected text is only the start of the message, enough to name the variable and the
    // value or drive at fault. "12x" fails as a number and "4" fails the range from 16 to 600. The
    // last row has a line break in its value, which must appear as '?'.
    const Case cases[] = {
        {{{"VRX_DRIVES", "C=" + dir + "/missing"}}, "VRX_DRIVES: C: "},
        {{{"VRX_DRIVES", "C:/x"}}, "VRX_DRIVES: \"C:/x\""},
        {{{"VRX_DRIVES", "C=" + dir + ";c=" + dir}}, "VRX_DRIVES: drive C: is given twice"},
        {{{"VRX_FRONTEND", "window"}}, "VRX_FRONTEND: \"window\""},
        {{{"VRX_MEMORY", "12x"}}, "VRX_MEMORY: \"12x\""},
        {{{"VRX_MEMORY", "4"}}, "VRX_MEMORY: \"4\""},
        {{{"VRX_BELL", "maybe"}}, "VRX_BELL: \"maybe\""},
        {{{"VRX_SCREENS", dir + "/none"}}, "VRX_SCREENS: "},
        {{{"VRX_SCREEN_FORMAT", "png"}}, "VRX_SCREEN_FORMAT: \"png\" is neither text nor svg"},
        {{{"VRX_FRONTEND", "two\nlines"}}, "VRX_FRONTEND: \"two?lines\""},
    };
    for (const Case& c : cases) {
        ConfigResult r = parse_config(dir, c.vars);
        EXPECT_FALSE(r.config) << c.error_start;
        // rfind with position 0 can match only at the very start, so this is a prefix test that
        // prints the whole message on failure.
        EXPECT_EQ(r.error.rfind(c.error_start, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST_F(ConfigFromVariables, FaultsSetEachDrivesFaults) {
    // Both drives are spread over several items, in mixed order and case, so the test covers the
    // merging of faults: five items must end as two entries. A: comes first because it is
    // mentioned first, although C: leads the drive map.
    ConfigResult r = parse_config(dir, {{"VRX_DRIVES", "C=" + dir + ";A=" + dir + "/dist"},
                                        {"VRX_FAULTS", "a:not-ready;C:full-after=1000,close-error@3;"
                                                       "C:read-error-at=512;A:write-protected,close-error;"
                                                       "C:write-error-at=64,clear-after=4"}});
    ASSERT_TRUE(r.config) << r.error;
    ASSERT_EQ(r.config->faults.size(), 2u);
    const auto& [a_letter, a] = r.config->faults[0];
    EXPECT_EQ(a_letter, 'A');
    EXPECT_TRUE(a.not_ready);
    EXPECT_TRUE(a.write_protected);
    EXPECT_TRUE(a.close_error);
    // A plain "close-error" names no particular close and leaves the number at 0, while
    // "close-error@3" for C: sets both the flag and the number.
    EXPECT_EQ(a.close_error_at, 0u);
    EXPECT_FALSE(a.full_after_bytes);
    const auto& [c_letter, c] = r.config->faults[1];
    EXPECT_EQ(c_letter, 'C');
    EXPECT_FALSE(c.not_ready);
    EXPECT_EQ(c.full_after_bytes, 1000u);
    EXPECT_EQ(c.read_error_at, 512u);
    EXPECT_EQ(c.write_error_at, 64u);
    EXPECT_EQ(c.clear_after, 4u);
    // C:'s clear-after must not leak into A:'s faults.
    EXPECT_EQ(a.clear_after, 0u);
    EXPECT_TRUE(c.close_error);
    EXPECT_EQ(c.close_error_at, 3u);
}

TEST_F(ConfigFromVariables, BadFaultsGiveOneLine) {
    struct Case { const char* value; std::string error_start; };
    // The first two values fail on the form of the item, the others up to "clear-after=0" on a
    // single word. "C:not-ready," ends in a comma, so its second word is empty and is quoted as
    // "". Counts that start at 1 refuse 0, and "-1" fails because only digits are read.
    const Case cases[] = {
        {"C", "VRX_FAULTS: \"C\" is not DRIVE:FAULT"},
        {"C=not-ready", "VRX_FAULTS: \"C=not-ready\" is not DRIVE:FAULT"},
        {"C:not-ready,", "VRX_FAULTS: \"\" is not a fault"},
        {"C:on-fire", "VRX_FAULTS: \"on-fire\" is not a fault"},
        {"C:full-after=", "VRX_FAULTS: \"full-after=\" is not a fault"},
        {"C:full-after=1k", "VRX_FAULTS: \"full-after=1k\" is not a fault"},
        {"C:close-error@0", "VRX_FAULTS: \"close-error@0\" is not a fault"},
        {"C:read-error-at=-1", "VRX_FAULTS: \"read-error-at=-1\" is not a fault"},
        {"C:clear-after=0", "VRX_FAULTS: \"clear-after=0\" is not a fault"},
        {"B:not-ready", "VRX_FAULTS: drive B: is not mapped"},
        {"C:not\nready", "VRX_FAULTS: \"not?ready\" is not a fault"},
    };
    for (const Case& c : cases) {
        // No drive list is given, so C: is the only mapped drive. "B:not-ready" therefore parses
        // correctly and is refused only by the later check against the map.
        ConfigResult r = parse_config(dir, {{"VRX_FAULTS", c.value}});
        EXPECT_FALSE(r.config) << c.value;
        EXPECT_EQ(r.error.substr(0, c.error_start.size()), c.error_start) << c.value;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.value;
    }
}

}  // namespace
}  // namespace vrx::machine
