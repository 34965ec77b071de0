#include "platform/terminal/sixel.h"

#include <gtest/gtest.h>

namespace vrx::machine {
namespace {

TEST(Sixel, BandsOfSixRowsOneColourAfterAnother) {
    // A white left column and a black right one, seven pixels high: two
    // bands, the second one pixel high.
    GraphicsImage image{2, 7, {{0, 0, 0}, {255, 255, 255}}, {}};
    for (int y = 0; y < 7; ++y) image.pixels.insert(image.pixels.end(), {1, 0});
    EXPECT_EQ(sixel_image(image),
              "\x1bP0;1;0q\"1;1;2;7#0;2;0;0;0#1;2;100;100;100"
              "#0?~$#1~-"
              "#0?@$#1@"
              "\x1b\\");
}

TEST(Sixel, RunsAreRepeatedAndIndicesPastTheColoursAreTheFirst) {
    GraphicsImage image{10, 6, {{255, 0, 0}}, std::vector<uint8_t>(60, 7)};
    EXPECT_EQ(sixel_image(image), "\x1bP0;1;0q\"1;1;10;6#0;2;100;0;0#0!10~\x1b\\");
}

}  // namespace
}  // namespace vrx::machine
