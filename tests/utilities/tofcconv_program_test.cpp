// tofcconv run as a program on the headless front-end: its command line,
// a key script, the screen it dumps and the TOFC file it leaves.
#include <gtest/gtest.h>

#include "tests/utilities/run_program.h"

namespace vrx::test {
namespace {

std::string project_with(const std::string& name, const std::string& description) {
    std::string text = "h1\r\nh2\r\nh3\r\n" + name + "\r\n" + description + "\r\n";
    for (int i = 1; i < 140; ++i) text += "\r\n\r\n";
    return text;
}

// With /A the old record must survive in front of the new one. The three Enters accept the fields
// as the command line filled them.
TEST(TofcconvProgram, CommandLineAndThreeEntersAppendAndReportSuccess) {
    TempDir c("tofc-c"), screens("tofc-screens");
    std::filesystem::create_directories(c.path() / "SHOW");
    write_host_file(c.path() / "PLAN.PRO", project_with("PLAN", "Sales"));
    // A record is 60 characters before its CR LF: the name padded to 8, ".gpcimage", three blanks
    // and the description padded to 40, here "kept" and 36 blanks.
    write_host_file(c.path() / "SHOW" / "TOFC", "OLD     .gpcimage   kept" + std::string(36, ' ') + "\r\n");
    // The dump stands before the last blank because that blank answers "Press any key"; dumped
    // here, the screen still shows the success message.
    write_host_file(c.path() / "keys", "<Enter><Enter><Enter><dump> ");
    ProgramRun run = run_program(TOFCCONV_PROGRAM, {"PLAN", "C:\\SHOW", "/A"},
                                 {{"VRX_DRIVES", "C=" + c.str()},
                                  {"VRX_KEYS", (c.path() / "keys").string()},
                                  {"VRX_SCREENS", screens.str()}},
                                 "");
    ASSERT_EQ(run.status, 0) << run.err;
    // This test leaves the spelling of the file's host name open; the next one checks it.
    EXPECT_EQ(read_host_file(find_ignoring_case(c.path() / "SHOW", "TOFC")),
              "OLD     .gpcimage   kept" + std::string(36, ' ') + "\r\n" + "PLAN    .gpcimage   Sales" +
                  std::string(35, ' ') + "\r\n");
    std::string screen = read_host_file(screens.path() / "screen-001.txt");
    EXPECT_NE(screen.find("TOFC Conversion Successful ! ! !"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Press any key to continue . . . "), std::string::npos) << screen;
    EXPECT_NE(screen.find("cursor row 23 column 56"), std::string::npos) << screen;
}

// Before any key: the command line's values stand in their fields. After
// the conversion the TOFC file keeps the spelling its host name had.
TEST(TofcconvProgram, ShowsTheCommandLineAndKeepsTheHostSpellingOfTofc) {
    TempDir c("tofc-c"), screens("tofc-screens");
    std::filesystem::create_directories(c.path() / "SHOW");
    write_host_file(c.path() / "PLAN.PRO", project_with("PLAN", "Sales"));
    write_host_file(c.path() / "SHOW" / "TOFC", "OLD     .gpcimage   gone" + std::string(36, ' ') + "\r\n");
    // Dumping before the first Enter catches the fields as the command line set them.
    write_host_file(c.path() / "keys", "<dump><Enter><Enter><Enter> ");
    // Lower-case arguments, so the upper-case values expected on the screen show that the program
    // converts them.
    ProgramRun run = run_program(TOFCCONV_PROGRAM, {"plan", "c:\\show", "/o"},
                                 {{"VRX_DRIVES", "C=" + c.str()},
                                  {"VRX_KEYS", (c.path() / "keys").string()},
                                  {"VRX_SCREENS", screens.str()}},
                                 "");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string screen = read_host_file(screens.path() / "screen-001.txt");
    EXPECT_NE(screen.find("VRX Project file name: PLAN"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Destination drive or directory for TOFC file: C:\\SHOW"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Append to or Overwrite existing TOFC file? (A or O) : O"), std::string::npos) << screen;
    // upper_names hides the spelling, so this proves only that no second file appeared. The read
    // below opens exactly "TOFC" and, on a case-sensitive host, fails if the name changed.
    EXPECT_EQ(upper_names(c.path() / "SHOW"), std::vector<std::string>{"TOFC"});
    // With /o the "gone" record must have left the file.
    EXPECT_EQ(read_host_file(c.path() / "SHOW" / "TOFC"), "PLAN    .gpcimage   Sales" + std::string(35, ' ') + "\r\n");
}

}  // namespace
}  // namespace vrx::test
