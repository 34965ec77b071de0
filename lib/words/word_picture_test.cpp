// A word chart's picture keeps to Show's screen: a line is cut where the
// screen's 78 columns end, a header as long as the screen still fits the
// page's width, and an empty part leaves no text.
#include "lib/words/word_picture.h"

#include <gtest/gtest.h>

namespace vrx::test {
namespace {

TEST(WordPicture, TextsKeepToShowsColumns) {
    WordChart chart;
    chart.header = std::string(78, 'H') + "cut";
    chart.body.push_back(ChartLine{{std::string(70, 'a'), "0123456789"}, "", 0, 2});
    chart.body.push_back(ChartLine{{""}, "", 0, 2});  // an empty line: a row, no text
    chart.body.push_back(ChartLine{{"x", "y", "gone"}, "", 0, 2});
    chart.tab_positions = {72, 79};
    const WordPicture p = word_chart_picture(chart);
    ASSERT_EQ(p.texts.size(), 5u);
    EXPECT_EQ(p.texts[0].text, std::string(78, 'H'));
    // Reckoned with wide characters, the header stays within the page.
    EXPECT_LE(78 * 0.85 * p.texts[0].height, WordPicture::width);
    EXPECT_EQ(p.texts[1].text, std::string(70, 'a'));
    EXPECT_EQ(p.texts[2].text, "0123456");  // columns 73 to 79 of the screen
    EXPECT_EQ(p.texts[2].x, 7550);            // the middle of those columns, 100 units each
    EXPECT_EQ(p.texts[3].text, "x");
    EXPECT_EQ(p.texts[3].y, p.texts[1].y - 2 * 240);
    EXPECT_EQ(p.texts[4].text, "y");  // "gone" at tab 79 would start past the screen
}

}  // namespace
}  // namespace vrx::test
