// The tmux harness reads colours and glyphs as tmux writes them, and types
// the keys a key script names as tmux sends them.
#include "tests/harness/tmux_pane.h"

#include <gtest/gtest.h>

namespace vrx::test {
namespace {

TmuxColour indexed(int index) { return TmuxColour{TmuxColour::Kind::indexed, index}; }

TEST(TmuxCapture, StylesRunOnUntilTheyChangeAcrossLines) {
    const TmuxScreen s = parse_tmux_capture(
        "\x1b[1m\x1b[33m\x1b[44mA\x1b[39mb\n"
        "\xe2\x94\x80\x1b[0m\x1b[7m\x1b[38;5;9m\x1b[101mc\x1b[38;2;170;85;0m\x1b[27md\n",
        3, 5);
    EXPECT_EQ(s.row_text(0), "Ab   ");
    EXPECT_EQ(s.row_text(1), "\xe2\x94\x80" "cd  ");
    const TmuxCell& a = s.at(0, 0);
    EXPECT_TRUE(a.captured && a.bold);
    EXPECT_EQ(a.foreground, indexed(3));
    EXPECT_EQ(a.background, indexed(4));
    EXPECT_EQ(s.at(0, 1).foreground, TmuxColour{});
    // The style of the line before, until the reset.
    EXPECT_TRUE(s.at(1, 0).bold);
    EXPECT_EQ(s.at(1, 0).background, indexed(4));
    const TmuxCell& c = s.at(1, 1);
    EXPECT_TRUE(c.reverse && !c.bold);
    EXPECT_EQ(c.foreground, indexed(9));
    EXPECT_EQ(c.background, indexed(9));
    const TmuxCell& d = s.at(1, 2);
    EXPECT_FALSE(d.reverse);
    EXPECT_EQ(d.foreground, (TmuxColour{TmuxColour::Kind::rgb, 0, 170, 85, 0}));
    // Past the last cell tmux holds: blank, its colours untold.
    EXPECT_FALSE(s.at(0, 2).captured);
    EXPECT_FALSE(s.at(2, 0).captured);
}

TEST(TmuxPane, TypesTheKeysOfAKeyScriptAsTmuxSendsThem) {
    if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh installs it)";
    TmuxPane pane({"sh", "-c", "stty raw -echo; echo reading; head -c 11 | od -An -tx1; exec sleep 300"}, "/tmp");
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.wait_until([](const TmuxScreen& s) { return s.row_text(0).starts_with("reading"); }));
    ASSERT_TRUE(pane.send_keys("<F7><PgDn>a<Esc>"));
    EXPECT_TRUE(pane.wait_until([](const TmuxScreen& s) {
        return s.text().find("1b 5b 31 38 7e 1b 5b 36 7e 61 1b") != std::string::npos;
    })) << pane.capture().value_or(TmuxScreen{}).text();
    EXPECT_FALSE(pane.send_keys("<dump>"));
}

}  // namespace
}  // namespace vrx::test
