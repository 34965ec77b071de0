// A picture in a pseudo-terminal, read back through a real terminal
// emulator: a terminal whose answer to the device-attributes query says
// sixel gets the picture as sixel graphics, one that does not gets it in
// the cells; either way a key gives the text screen back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "lib/dialogs/dialogs_context.h"
#include "lib/pictures/picture_fixture.h"
#include "lib/pictures/show_picture.h"
#include "lib/screen/screen.h"
#include "lib/screen/screen_context.h"
#include "lib/screen/screen_ops.h"
#include "platform/frontend/cp437.h"
#include "platform/machine.h"
#include "platform/terminal/terminal_frontend.h"
#include "tests/harness/pty_program.h"
#include "tests/harness/tmux_pane.h"

namespace vrx {
namespace {

// The child: the text screen, a key (after which the terminal's answer
// has been read), the picture until the next key, and the text screen
// until a third; exits 0 when the picture's key came back.
int show_on_terminal() {
    machine::Config config{{{'C', "/tmp"}}};
    std::unique_ptr<machine::Frontend> frontend = machine::make_terminal_frontend(config);
    if (!frontend) return 90;
    machine::Machine machine(config, std::move(frontend));
    try {
        machine.start();
        DialogsContext ctx(machine);
        fill_screen_op_table(ctx);
        put_text(ctx, "THE TEXT SCREEN", 1, 1, 0x0F);
        machine.bios.key_read();
        const uint16_t key = show_picture(ctx, test::halves_picture());
        machine.bios.key_read();
        return key == 0x78 ? 0 : 1;
    } catch (const machine::MachineHalt&) {
        return 91;
    }
}

bool sixel_sent(const test::PtyProgram& child) {
    const std::string& raw = child.raw();
    const size_t start = raw.find("\x1bP0;1;0q");
    return start != std::string::npos && raw.find("\x1b\\", start) != std::string::npos;
}

TEST(ShowPictureTerminal, SixelWhereTheTerminalSaysItHasIt) {
    test::PtyProgram child(show_on_terminal);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_for_row(1, "THE TEXT SCREEN"));
    ASSERT_TRUE(child.send("\x1b[?62;4;22ca"));
    ASSERT_TRUE(child.wait_until([&] { return sixel_sent(child); }));
    const std::string sixel = child.raw().substr(child.raw().find("\x1bP0;1;0q"));
    // The picture's red, blue and yellow as colour registers, 640 x 384
    // pixels (80 x 24 cells of 8 x 16) where the terminal gives no size.
    EXPECT_NE(sixel.find("\"1;1;640;384"), std::string::npos);
    EXPECT_NE(sixel.find("#1;2;67;0;0"), std::string::npos);
    EXPECT_NE(sixel.find("#2;2;0;0;67"), std::string::npos);
    EXPECT_NE(sixel.find("#3;2;100;100;33"), std::string::npos);
    EXPECT_EQ(child.row(1).find("THE TEXT SCREEN"), std::string::npos);  // cleared under the picture
    ASSERT_TRUE(child.send("x"));
    ASSERT_TRUE(child.wait_for_row(1, "THE TEXT SCREEN"));
    ASSERT_TRUE(child.send("y"));
    EXPECT_EQ(child.wait_exit(), 0);
}

TEST(ShowPictureTerminal, CellsWhereTheTerminalHasNoSixel) {
    test::PtyProgram child(show_on_terminal);
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait_for_row(1, "THE TEXT SCREEN"));
    ASSERT_TRUE(child.send("\x1b[?1;2ca"));
    ASSERT_TRUE(child.wait_for_row(13, "HELLO"));
    EXPECT_EQ(child.glyphs(5)[20], machine::cp437_to_unicode(0xDB));
    EXPECT_FALSE(sixel_sent(child));
    ASSERT_TRUE(child.send("x"));
    ASSERT_TRUE(child.wait_for_row(1, "THE TEXT SCREEN"));
    EXPECT_EQ(child.row(13).find("HELLO"), std::string::npos);
    ASSERT_TRUE(child.send("y"));
    EXPECT_EQ(child.wait_exit(), 0);
}

// In tmux (which draws no sixel): the test program itself is the child,
// started again with VRX_PICTURE_CHILD set, under each terminal type.
class ShowPictureInTmux : public ::testing::TestWithParam<const char*> {};

TEST_P(ShowPictureInTmux, CellsThenTheTextScreenAgain) {
    if (std::getenv("VRX_PICTURE_CHILD")) std::_Exit(show_on_terminal());
    if (!test::TmuxPane::available()) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string filter = std::string("--gtest_filter=") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    test::TmuxPane pane({"env", std::string("TERM=") + GetParam(), "VRX_PICTURE_CHILD=1", "VRX_BELL=off", self,
                         filter},
                        "/tmp");
    ASSERT_TRUE(pane.started());
    auto row_has = [](int row, const char* text) {
        return [=](const test::TmuxScreen& s) { return s.row_text(row).find(text) != std::string::npos; };
    };
    ASSERT_TRUE(pane.wait_until(row_has(0, "THE TEXT SCREEN")));
    ASSERT_TRUE(pane.send_keys("a"));
    ASSERT_TRUE(pane.wait_until(row_has(12, "HELLO")));
    const std::optional<test::TmuxScreen> shown = pane.capture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->at(4, 20).glyph, U'\u2588');  // a whole block
    EXPECT_EQ(shown->at(4, 60).glyph, U'\u2588');
    EXPECT_NE(shown->at(4, 20).foreground, shown->at(4, 60).foreground);  // red and blue
    ASSERT_TRUE(pane.send_keys("x"));
    ASSERT_TRUE(pane.wait_until([&](const test::TmuxScreen& s) {
        return s.row_text(0).find("THE TEXT SCREEN") != std::string::npos &&
               s.row_text(12).find("HELLO") == std::string::npos;
    }));
}

INSTANTIATE_TEST_SUITE_P(Terms, ShowPictureInTmux, ::testing::Values("xterm-256color", "screen"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace vrx
