// The machine's configuration from environment variables.
#include "platform/config.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vrx::machine {
namespace {

using Vars = std::vector<std::pair<std::string, std::string>>;

class ConfigFromVariables : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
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
    ConfigResult r = parse_config("/nonexistent", {{"VRX_DRIVES", "c=" + dir + ";A=" + dir + "/dist"}});
    ASSERT_TRUE(r.config) << r.error;
    ASSERT_EQ(r.config->drives.size(), 2u);
    EXPECT_EQ(r.config->drives[0].letter, 'C');
    EXPECT_EQ(r.config->drives[1].letter, 'A');
    EXPECT_EQ(r.config->drives[1].host_root, dir + "/dist");
}

TEST_F(ConfigFromVariables, KeyScriptChoosesTheHeadlessFrontEnd) {
    ConfigResult r = parse_config(dir, {{"VRX_KEYS", "/tmp/keys"}});
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->frontend, FrontendKind::headless);
}

TEST_F(ConfigFromVariables, BadSettingsGiveOneLine) {
    struct Case { Vars vars; std::string error_start; };
    const Case cases[] = {
        {{{"VRX_DRIVES", "C=" + dir + "/missing"}}, "VRX_DRIVES: C: "},
        {{{"VRX_DRIVES", "C:/x"}}, "VRX_DRIVES: \"C:/x\""},
        {{{"VRX_DRIVES", "C=" + dir + ";c=" + dir}}, "VRX_DRIVES: drive C: is given twice"},
        {{{"VRX_FRONTEND", "window"}}, "VRX_FRONTEND: \"window\""},
        {{{"VRX_MEMORY", "12x"}}, "VRX_MEMORY: \"12x\""},
        {{{"VRX_MEMORY", "4"}}, "VRX_MEMORY: \"4\""},
        {{{"VRX_BELL", "maybe"}}, "VRX_BELL: \"maybe\""},
        {{{"VRX_SCREENS", dir + "/none"}}, "VRX_SCREENS: "},
        {{{"VRX_FRONTEND", "two\nlines"}}, "VRX_FRONTEND: \"two?lines\""},
    };
    for (const Case& c : cases) {
        ConfigResult r = parse_config(dir, c.vars);
        EXPECT_FALSE(r.config) << c.error_start;
        EXPECT_EQ(r.error.rfind(c.error_start, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace vrx::machine
