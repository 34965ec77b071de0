// A word chart as a picture: its texts placed on a 4:3 page as Show places
// them on the screen, the page being the screen's 80 columns by 25 rows
// (rows added below for a body longer than Show's fifteen lines, so the
// whole body is on the page). Each text is given by the middle of its
// baseline, since some programs that open pictures centre every text on
// its point whatever its alignment; so every text shows whole in them.
// Nothing here knows a device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/words/word_chart.h"

namespace vrx {

struct WordPictureText {
    // The middle of the text's baseline, in page units from the lower left
    // corner: the middle of a capital stands in the middle of its row.
    int16_t x = 0, y = 0;
    int16_t height = 0;    // of a capital, in page units
    uint16_t colour = 0;   // palette entry
    std::string text;
};

struct WordPicture {
    static constexpr int16_t width = 8000, height = 6000;
    std::vector<WordPictureText> texts;  // header, subheader, body, footnotes
};

WordPicture word_chart_picture(const WordChart& chart);

}  // namespace vrx
